// The registry reader and the store's three functions, over a store each case fills itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "about/registry.h"

namespace kv {
namespace {

// Checks GetKeyValue and the three registry functions that a RegistrySession offers over a store.
// Each read case fills a fresh store, wraps it in RecordingRegistry and hands that to the reader.
// The recorder passes the calls on and notes rights and handles, so the test can tell that the key
// was opened once for reading and closed once, whatever the outcome. A separate test calls the
// session directly for its error codes, its sizes and the life of a handle.
constexpr char kKey[] = "SOFTWARE\\Kvadrelo\\Test";
constexpr char kValue[] = "Value";

// Passes every call on to a session over the store and notes what the reader asked for.
class RecordingRegistry final : public RegistryFunctions {
public:
    explicit RecordingRegistry(const RegistryStore& store) : session_(store) {}

    // Gets an entry for each attempt, also a failed one, whereas opened grows only on success;
    // closed notes each handle passed in, even one the session refuses.
    std::vector<std::uint32_t> open_masks;
    std::vector<RegKey> opened;
    std::vector<RegKey> closed;

    std::int32_t RegOpenKeyEx(RegKey key, std::string_view sub_key, std::uint32_t options, std::uint32_t sam_desired,
                              RegKey& result) override {
        open_masks.push_back(sam_desired);
        const std::int32_t code = session_.RegOpenKeyEx(key, sub_key, options, sam_desired, result);
        if (code == ERROR_SUCCESS) opened.push_back(result);
        return code;
    }
    std::int32_t RegQueryValueEx(RegKey key, std::string_view value_name, std::uint32_t& type,
                                 std::span<std::uint8_t> data, std::uint32_t& data_size) override {
        return session_.RegQueryValueEx(key, value_name, type, data, data_size);
    }
    std::int32_t RegCloseKey(RegKey key) override {
        closed.push_back(key);
        return session_.RegCloseKey(key);
    }

private:
    RegistrySession session_;
};

// The NUL is a stored byte like the others, so 12345 takes six bytes with it and five without.
RegistryValue text(const std::string& characters, bool closing_nul = true) {
    RegistryValue value{REG_SZ, {characters.begin(), characters.end()}};
    if (closing_nul) value.data.push_back(0);
    return value;
}

// Takes the bytes as they are, so a number has to be given lowest byte first.
RegistryValue typed(std::uint32_t type, std::vector<std::uint8_t> data) { return {type, std::move(data)}; }

struct ReadCase {
    const char* name;
    bool key_exists;
    std::optional<RegistryValue> value;  // nothing: the key holds no such value
    bool result;
    std::string key_val;
    // When this is set, result must be false, because the test's own variable keeps its starting
    // value if the call throws.
    bool throws = false;
};

// No case stores this text, so finding it afterwards shows that the reader left the caller's
// string alone.
const std::string kPassedIn = "as passed in";
const std::string kPath40 = "/usr/local/lib/sysinfo/bin/system-info-x";  // 40 characters

// The length cases put the limit at 1024 bytes, NUL included: 1023 characters fit, while 1024 need
// 1025 bytes and fail. Numbers come out as unsigned decimals: 0B 0A 00 00 is 0x0A0B, or 2571, and
// 01 00 00 80 is 0x80000001, or 2147483649, not a negative number.
const ReadCase kReadCases[] = {
    {"TextStoredWithItsNul", true, text(kPath40), true, kPath40},
    {"TextStoredWithoutNul", true, text("kinfocenter", false), true, "kinfocenter"},
    {"EmptyTextIsOneNul", true, text(""), true, ""},
    {"TextFillingTheBufferIsReadWhole", true, text(std::string(1023, 'x')), true, std::string(1023, 'x')},
    {"TextOneByteOverTheBufferFails", true, text(std::string(1024, 'x')), false, ""},
    {"Utf8TextIsCutByBytes", true, text("/opt/Квадрело/сведения"), true, "/opt/Квадрело/сведения"},
    {"NumberWithTopByteZero", true, typed(REG_DWORD, {0x0B, 0x0A, 0x00, 0x00}), true, "2571"},
    {"NumberZero", true, typed(REG_DWORD, {0, 0, 0, 0}), true, "0"},
    {"NumberWithTopByteSet", true, typed(REG_DWORD, {0x01, 0x00, 0x00, 0x80}), true, "2147483649"},
    {"ExpandableTextIsLeftAsPassed", true, typed(REG_EXPAND_SZ, {'%', 'H', '%', 0}), true, kPassedIn},
    {"TextListIsLeftAsPassed", true, typed(REG_MULTI_SZ, {'a', 0, 'b', 0, 0}), true, kPassedIn},
    {"MissingKey", false, std::nullopt, false, ""},
    {"KeyWithoutTheValue", true, std::nullopt, false, ""},
    {"TextWithNoBytesIsAnError", true, typed(REG_SZ, {}), false, kPassedIn, true},
    {"NumberWithNoBytesIsAnError", true, typed(REG_DWORD, {}), false, kPassedIn, true},
};

class GetKeyValueTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GetKeyValueTest, ReadsTheValueAndClosesTheKeyOnce) {
    const ReadCase& c = GetParam();
    RegistryStore store;
    if (c.key_exists) store.add_key(HKEY_LOCAL_MACHINE, kKey);
    if (c.value) store.set_value(HKEY_LOCAL_MACHINE, kKey, kValue, *c.value);
    RecordingRegistry registry(store);

    // Asked for in another case than stored: the registry ignores case.
    std::string key_val = kPassedIn;
    bool result = false;
    if (c.throws) {
        EXPECT_THROW(GetKeyValue(registry, HKEY_LOCAL_MACHINE, "software\\KVADRELO\\test", "VALUE", key_val),
                     RegistryReadError);
    } else {
        result = GetKeyValue(registry, HKEY_LOCAL_MACHINE, "software\\KVADRELO\\test", "VALUE", key_val);
    }

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(key_val, c.key_val);
    EXPECT_EQ(registry.open_masks, std::vector<std::uint32_t>{KEY_READ}) << "read access only";
    // A key that did not open is closed by the handle's starting value 0.
    const RegKey expected_close = registry.opened.empty() ? 0 : registry.opened.front();
    EXPECT_EQ(registry.opened.size(), c.key_exists ? 1u : 0u);
    // This holds for the cases that throw as well: the key is closed before the error leaves the
    // reader.
    EXPECT_EQ(registry.closed, std::vector<RegKey>{expected_close});
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegistrySession, KeepsTheContractOfTheThreeFunctions) {
    RegistryStore store;
    store.set_value(HKEY_LOCAL_MACHINE, "A\\B\\C", "V", text("12345"));
    RegistrySession session(store);

    RegKey key = 0;
    EXPECT_EQ(session.RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A\\B", 0, 0x2003F, key), ERROR_ACCESS_DENIED)
        << "a read-only registry refuses write rights";
    EXPECT_EQ(session.RegOpenKeyEx(HKEY_CURRENT_USER, "A\\B", 0, KEY_READ, key), ERROR_FILE_NOT_FOUND)
        << "keys live under their own root";
    EXPECT_EQ(session.RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A\\X", 0, KEY_READ, key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(session.RegOpenKeyEx(HKEY_LOCAL_MACHINE, "a\\b", 0, KEY_READ, key), ERROR_SUCCESS)
        << "every level above a key exists";
    RegKey inner = 0;
    ASSERT_EQ(session.RegOpenKeyEx(key, "c", 0, KEY_READ, inner), ERROR_SUCCESS) << "opened below an open key";
    EXPECT_NE(inner, key);

    std::vector<std::uint8_t> room(5);
    std::uint32_t type = 0, size = 0;
    // Five bytes of room stand against the six of 12345 and its NUL: the call fails but reports
    // the size, so a caller can enlarge the buffer and ask again.
    EXPECT_EQ(session.RegQueryValueEx(inner, "v", type, room, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u) << "the room the value needs";
    room.resize(6);
    ASSERT_EQ(session.RegQueryValueEx(inner, "v", type, room, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(room, (std::vector<std::uint8_t>{'1', '2', '3', '4', '5', 0}));

    // A handle is good until its first close; after that, closing and querying both fail. Handle 0
    // is refused the same way, so the reader's close after a failed open only gets an error code
    // back.
    EXPECT_EQ(session.RegCloseKey(inner), ERROR_SUCCESS);
    EXPECT_EQ(session.RegCloseKey(inner), ERROR_INVALID_HANDLE);
    EXPECT_EQ(session.RegQueryValueEx(inner, "v", type, room, size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(session.RegCloseKey(0), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace kv
