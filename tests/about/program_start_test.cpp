// Starting programs on the system: the path is taken whole, and a start that fails is an error.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include "platform/program_start.h"

namespace kv {
namespace {

// A real program that does nothing: a binary is read whole as it starts, so the folder may go at once.
void copy_program(const QString& path) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(QFile::copy(program, path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
}

void write_text(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program\n");
}

struct StartCase {
    const char* name;
    const char* path;  // below a folder whose name holds blanks
    std::function<void(const QString&)> make;
    bool starts;
    bool is_file;
};

const StartCase kStartCases[] = {
    {"ProgramWithBlanksInItsPath", "sys info", copy_program, true, true},
    {"FileThatIsNoProgram", "notes.txt", write_text, false, true},
    {"MissingFile", "absent", [](const QString&) {}, false, false},
    {"Folder", "folder", [](const QString& p) { QDir().mkpath(p); }, false, false},
};

class SystemProgramsTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(SystemProgramsTest, StartsOnlyARealProgramAndTestsOnlyFiles) {
    const StartCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("System Tools"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QString::fromUtf8(c.path));
    c.make(path);

    SystemPrograms programs;
    EXPECT_EQ(programs.file_exists(path), c.is_file);
    if (c.starts) {
        EXPECT_NO_THROW(programs.start(path));
    } else {
        EXPECT_THROW(programs.start(path), ProgramStartError);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SystemProgramsTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemPrograms, AnEmptyPathIsNoProgramAndNoFile) {
    SystemPrograms programs;
    EXPECT_FALSE(programs.file_exists(QString()));
    EXPECT_THROW(programs.start(QString()), ProgramStartError);
}

}  // namespace
}  // namespace kv
