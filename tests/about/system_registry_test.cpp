// The running game's registry: the first system-information program installed becomes the path.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "about/registry.h"
#include "about/system_registry.h"

namespace kv {
namespace {

// Fills a registry store from a folder of made-up programs and checks which one ends up as the
// PATH value. Each case creates its files, calls fill_system_registry with that folder as the only
// place to search, then compares the stored bytes and reads them back through GetKeyValue. When no
// program is found, the value must be missing altogether.
constexpr char kKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

struct FillCase {
    const char* name;
    QStringList installed;
    QString expected;  // empty: no value at all
};

// The order of preference is kinfocenter, hardinfo2, hardinfo, whatever the order in which the
// files are created.
const FillCase kFillCases[] = {
    {"NoneInstalled", {}, {}},
    {"OnlyHardinfo", {"hardinfo"}, "hardinfo"},
    {"Hardinfo2BeforeHardinfo", {"hardinfo", "hardinfo2"}, "hardinfo2"},
    {"KinfocenterFirst", {"hardinfo2", "kinfocenter", "hardinfo"}, "kinfocenter"},
};

class FillSystemRegistryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillSystemRegistryTest, StoresTheFirstProgramFound) {
    const FillCase& c = GetParam();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    for (const QString& name : c.installed) {
        QFile program(bin.filePath(name));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        // The files are empty and are not run here; they only have to exist and be executable.
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    RegistryStore store;
    fill_system_registry(store, {bin.path()});

    const RegistryValue* value = store.find_value(HKEY_LOCAL_MACHINE, kKey, "PATH");
    if (c.expected.isEmpty()) {
        EXPECT_EQ(value, nullptr);
        return;
    }
    ASSERT_NE(value, nullptr);
    const std::string path = QDir(bin.path()).filePath(c.expected).toStdString();
    EXPECT_EQ(value->type, REG_SZ);
    EXPECT_EQ(std::string(value->data.begin(), value->data.end()), path + '\0') << "stored with its closing NUL";
    RegistrySession session(store);
    std::string read;
    // Reading back drops the closing NUL, so the result equals the plain path.
    EXPECT_TRUE(GetKeyValue(session, HKEY_LOCAL_MACHINE, kKey, "PATH", read));
    EXPECT_EQ(read, path);
}

INSTANTIATE_TEST_SUITE_P(Installed, FillSystemRegistryTest, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
