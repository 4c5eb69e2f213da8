// The read-only registry store, its three functions and the value reader.
#include "about/registry.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// Folds only A to Z, byte by byte, so the bytes of a multi-byte UTF-8 character pass through
// unchanged. Storing and looking up both go through here, which is why "PATH" and "Path" meet at
// the same map key.
std::string folded(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// The range test relies on the four roots being consecutive numbers. Session handles count up from
// 0x100, well below them.
bool is_root(RegKey key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS; }

// An empty side adds no separator: "SOFTWARE" opened below a root, whose own path is empty, stays
// "SOFTWARE" and so matches the path add_key stored.
std::string joined(const std::string& path, std::string_view sub_key) {
    if (path.empty()) return std::string(sub_key);
    if (sub_key.empty()) return path;
    return path + '\\' + std::string(sub_key);
}

// Least significant byte first, as a REG_DWORD is stored; the digits come out most significant first.
std::string hex_digits(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // The bytes 2A 01 00 00 give "0000012A"; leading zeros are kept.
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        digits += kDigits[*it >> 4];
        digits += kDigits[*it & 0xF];
    }
    return digits;
}

// "&h" and the digits read as a number, in decimal; text that is no such number stays as it is.
std::string formatted_hex(const std::string& digits) {
    // Sixteen digits are eight bytes, the most an unsigned 64-bit number holds, so std::stoull
    // cannot go out of range. "0000012A" comes out as "298".
    if (digits.empty() || digits.size() > 16) return "&h" + digits;
    return std::to_string(std::stoull(digits, nullptr, 16));
}

}  // namespace

void RegistryStore::add_key(RegKey root, std::string_view path) {
    const std::string key = folded(path);
    // Adds each level above the key first: "a\b\c" stores "a" and "a\b" here, then itself below.
    // try_emplace leaves a key that already exists, and its values, as they are.
    for (std::size_t at = key.find('\\'); at != std::string::npos; at = key.find('\\', at + 1))
        keys_.try_emplace({root, key.substr(0, at)});
    keys_.try_emplace({root, key});
}

void RegistryStore::set_value(RegKey root, std::string_view path, std::string_view name, RegistryValue value) {
    // The assignment below would create the key by itself, but not the levels above it.
    add_key(root, path);
    keys_[{root, folded(path)}][folded(name)] = std::move(value);
}

void RegistryStore::set_text(RegKey root, std::string_view path, std::string_view name, std::string_view text) {
    RegistryValue value{REG_SZ, std::vector<std::uint8_t>(text.begin(), text.end())};
    // The NUL counts as data, so even an empty text has one byte and GetKeyValue does not take it
    // for a value without data.
    value.data.push_back(0);
    set_value(root, path, name, std::move(value));
}

bool RegistryStore::has_key(RegKey root, std::string_view path) const {
    // A root exists without ever having been added.
    if (path.empty()) return is_root(root);
    return keys_.contains({root, folded(path)});
}

// The pointer aims into keys_. Adding other keys or values does not move it, but setting the same
// value again changes what it points at.
const RegistryValue* RegistryStore::find_value(RegKey root, std::string_view path, std::string_view name) const {
    const auto key = keys_.find({root, folded(path)});
    if (key == keys_.end()) return nullptr;
    const auto value = key->second.find(folded(name));
    return value == key->second.end() ? nullptr : &value->second;
}

std::optional<std::pair<RegKey, std::string>> RegistrySession::key_of(RegKey key) const {
    if (is_root(key)) return std::pair{key, std::string()};
    const auto open = open_.find(key);
    if (open == open_.end()) return std::nullopt;
    return open->second;
}

std::int32_t RegistrySession::RegOpenKeyEx(RegKey key, std::string_view sub_key, std::uint32_t,
                                           std::uint32_t sam_desired, RegKey& result) {
    const auto base = key_of(key);
    if (!base) return ERROR_INVALID_HANDLE;
    // Nothing here can be written, so a request for any right beyond reading is refused.
    if (sam_desired & ~(KEY_READ | KEY_WOW64_64KEY | KEY_WOW64_32KEY)) return ERROR_ACCESS_DENIED;
    std::string path = joined(base->second, sub_key);
    if (!store_.has_key(base->first, path)) return ERROR_FILE_NOT_FOUND;
    // Written only on success, so after a failed open the caller's variable keeps what it held.
    result = next_handle_;
    next_handle_ += 4;
    // The handle carries its full path, so it stays usable after the key it was opened below is
    // closed.
    open_.emplace(result, std::pair{base->first, std::move(path)});
    return ERROR_SUCCESS;
}

std::int32_t RegistrySession::RegQueryValueEx(RegKey key, std::string_view value_name, std::uint32_t& type,
                                              std::span<std::uint8_t> data, std::uint32_t& data_size) {
    const auto open = key_of(key);
    if (!open) return ERROR_INVALID_HANDLE;
    const RegistryValue* value = store_.find_value(open->first, open->second, value_name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    type = value->type;
    data_size = static_cast<std::uint32_t>(value->data.size());
    if (value->data.size() > data.size()) return ERROR_MORE_DATA;
    std::copy(value->data.begin(), value->data.end(), data.begin());
    return ERROR_SUCCESS;
}

std::int32_t RegistrySession::RegCloseKey(RegKey key) {
    // Roots are never in open_; closing one succeeds and changes nothing.
    if (is_root(key)) return ERROR_SUCCESS;
    return open_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

bool GetKeyValue(RegistryFunctions& registry, RegKey KeyRoot, std::string_view KeyName, std::string_view SubKeyRef,
                 std::string& KeyVal) {
    RegKey key = 0;
    std::array<std::uint8_t, kKeyValueBufferSize> buffer{};
    std::uint32_t size = kKeyValueBufferSize;
    std::uint32_t type = 0;
    // Reading needs no more than KEY_READ; asking for write rights too could be refused.
    if (registry.RegOpenKeyEx(KeyRoot, KeyName, 0, KEY_READ, key) != ERROR_SUCCESS ||
        registry.RegQueryValueEx(key, SubKeyRef, type, buffer, size) != ERROR_SUCCESS) {
        // A value longer than the buffer also ends here, through ERROR_MORE_DATA. When it was the
        // open that failed, key is still 0 and the result of closing it is ignored.
        KeyVal.clear();
        registry.RegCloseKey(key);
        return false;
    }
    // Closed before anything below can throw.
    registry.RegCloseKey(key);
    if (size == 0) throw RegistryReadError("the registry value " + std::string(SubKeyRef) + " holds no data");

    // Cut at the closing NUL by bytes, so no UTF-8 character is ever split.
    size = std::min(size, kKeyValueBufferSize);
    // At most one NUL is dropped. In a number that byte is the most significant and zero, so the
    // result is the same: 2A 01 00 00 becomes 2A 01 00, then "00012A", then "298".
    const std::span<const std::uint8_t> bytes(buffer.data(), buffer[size - 1] == 0 ? size - 1 : size);
    if (type == REG_SZ)
        KeyVal.assign(bytes.begin(), bytes.end());
    else if (type == REG_DWORD)
        KeyVal = formatted_hex(hex_digits(bytes));
    return true;
}

}  // namespace kv
