// A read-only registry: an in-memory store of keys and typed byte values, the three
// functions that open a key, query a value and close a key, and GetKeyValue on top of them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

// Keys are 32-bit handles; the predefined roots are fixed numbers, as on Windows.
using RegKey = std::uint32_t;
inline constexpr RegKey HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr RegKey HKEY_CURRENT_USER = 0x80000001;
inline constexpr RegKey HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr RegKey HKEY_USERS = 0x80000003;

// Access rights; the store grants reading only.
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
inline constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;

// Result codes.
inline constexpr std::int32_t ERROR_SUCCESS = 0;
inline constexpr std::int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::int32_t ERROR_ACCESS_DENIED = 5;
inline constexpr std::int32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::int32_t ERROR_MORE_DATA = 234;

// Value types.
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

struct RegistryValue {
    std::uint32_t type = REG_SZ;
    std::vector<std::uint8_t> data;
};

// Keys and values under the four roots. Paths are levels joined by "\"; paths and value
// names match without regard to (ASCII) case, as on Windows. Every level above a key exists.
class RegistryStore {
public:
    void add_key(RegKey root, std::string_view path);
    void set_value(RegKey root, std::string_view path, std::string_view name, RegistryValue value);
    // A text stored as its UTF-8 bytes and a closing NUL.
    void set_text(RegKey root, std::string_view path, std::string_view name, std::string_view text);

    bool has_key(RegKey root, std::string_view path) const;
    const RegistryValue* find_value(RegKey root, std::string_view path, std::string_view name) const;

private:
    std::map<std::pair<RegKey, std::string>, std::map<std::string, RegistryValue>> keys_;
};

// The three functions the reader calls, each returning ERROR_SUCCESS or an error code.
class RegistryFunctions {
public:
    virtual ~RegistryFunctions() = default;

    // Opens sub_key below key (a root or an open key); on success result holds the new handle.
    virtual std::int32_t RegOpenKeyEx(RegKey key, std::string_view sub_key, std::uint32_t options,
                                      std::uint32_t sam_desired, RegKey& result) = 0;
    // Copies the value's bytes into data and sets type and data_size (their number). A value
    // longer than data fails with ERROR_MORE_DATA, data_size then telling the room it needs.
    virtual std::int32_t RegQueryValueEx(RegKey key, std::string_view value_name, std::uint32_t& type,
                                         std::span<std::uint8_t> data, std::uint32_t& data_size) = 0;
    virtual std::int32_t RegCloseKey(RegKey key) = 0;
};

// The functions over a store; open handles live as long as the session.
class RegistrySession final : public RegistryFunctions {
public:
    explicit RegistrySession(const RegistryStore& store) : store_(store) {}

    std::int32_t RegOpenKeyEx(RegKey key, std::string_view sub_key, std::uint32_t options, std::uint32_t sam_desired,
                              RegKey& result) override;
    std::int32_t RegQueryValueEx(RegKey key, std::string_view value_name, std::uint32_t& type,
                                 std::span<std::uint8_t> data, std::uint32_t& data_size) override;
    std::int32_t RegCloseKey(RegKey key) override;

private:
    // The root and path of a root or an open key; nothing for any other handle.
    std::optional<std::pair<RegKey, std::string>> key_of(RegKey key) const;

    const RegistryStore& store_;
    std::map<RegKey, std::pair<RegKey, std::string>> open_;
    RegKey next_handle_ = 0x100;
};

// A value that cannot be turned into text at all (one with no data bytes).
class RegistryReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The size of the reader's data buffer; a longer value cannot be read.
inline constexpr std::uint32_t kKeyValueBufferSize = 1024;

// Reads value SubKeyRef of key KeyName under KeyRoot into KeyVal as text. True when the key
// opened and the value was read: a text (REG_SZ) as it stands, without its closing NUL; a
// number (REG_DWORD) in decimal; a value of any other type leaves KeyVal as it was. False
// otherwise, with KeyVal empty. Throws RegistryReadError for a value with no data bytes.
// The key is closed on every way out.
bool GetKeyValue(RegistryFunctions& registry, RegKey KeyRoot, std::string_view KeyName, std::string_view SubKeyRef,
                 std::string& KeyVal);

}  // namespace kv
