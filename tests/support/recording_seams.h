// Seams for the tests of windows: message boxes and program starts that record and answer.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/message_box.h"
#include "platform/program_start.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kv::testing {

struct Box {
    QString text;
    int code;
    QString title;
};

// Records each box and answers as the test said, OK when it said nothing.
class RecordingBoxes final : public MessageBoxes {
public:
    std::vector<Box> shown;
    std::deque<int> answers;
    std::function<void()> while_open;  // runs as if the player looked at the box

protected:
    int present(QWidget*, const QString& text, int code, const QString& title) override {
        shown.push_back({text, code, title});
        if (while_open) while_open();
        if (answers.empty()) return vbOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Notes every start asked for, failed ones too; an empty path or one in failing cannot
// start. Nothing ever runs.
class RecordingPrograms final : public ProgramStarter {
public:
    QStringList started;
    mutable QStringList tested;
    QStringList files;
    QStringList failing;

    void start(const QString& path) override {
        started << path;
        if (path.isEmpty() || failing.contains(path)) throw ProgramStartError("cannot start");
    }
    bool file_exists(const QString& path) const override {
        tested << path;
        return files.contains(path);
    }
};

}  // namespace kv::testing
