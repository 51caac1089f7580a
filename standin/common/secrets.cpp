/*
 * Makes and checks the salted password hashes and the reversible password encoding. Both stored
 * forms are "<tag>$<salt>$<hex>": the public functions build them and SplitStored takes them
 * apart. The hex side goes through ToHex and FromHex. The encoding's bytes are XORed with a
 * SHA-256 key stream, and applying the same stream twice gives the bytes back.
 */
#include "common/secrets.h"

#include <vector>

#include "common/sha256.h"
#include "common/text.h"

namespace standin {
namespace {

constexpr std::string_view kStreamKey = "RunSqlScriptStandIn";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes two digits per byte, high digit first, so "a7" gives 167; an odd length or any non-hex
// digit gives nothing.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::string ToHex(const std::vector<unsigned char>& bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0xF]);
    }
    return hex;
}

std::vector<unsigned char> XorWithKeyStream(std::vector<unsigned char> bytes, std::string_view salt) {
    std::vector<unsigned char> stream;
    // Each block adds one digest, so 40 bytes need blocks 0 and 1 (64 stream bytes, of which 40
    // are used); empty input needs no block.
    for (int block = 0; stream.size() < bytes.size(); ++block) {
        const auto digest =
            FromHex(Sha256Hex(std::string(kStreamKey) + std::string(salt) + std::to_string(block)));
        stream.insert(stream.end(), digest->begin(), digest->end());
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= stream[i];
    }
    return bytes;
}

// Splits "<tag>$<salt>$<payload>"; empty when the text has another form.
std::optional<std::pair<std::string, std::string>> SplitStored(std::wstring_view stored,
                                                               std::string_view tag) {
    const std::string bytes = ToUtf8(stored);
    const std::string prefix = std::string(tag) + "$";
    // rfind at position 0 only tests whether the text starts with the prefix.
    if (bytes.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    // The salt ends at the first '$' after the tag, so a salt that holds '$' is not found again;
    // the payload keeps any later '$'.
    const size_t separator = bytes.find('$', prefix.size());
    if (separator == std::string::npos) {
        return std::nullopt;
    }
    return std::pair(bytes.substr(prefix.size(), separator - prefix.size()), bytes.substr(separator + 1));
}

}  // namespace

std::wstring MakePasswordHash(std::wstring_view password, std::wstring_view salt) {
    const std::string salt_bytes = ToUtf8(salt);
    return L"sha256$" + std::wstring(salt) + L"$" + *FromUtf8(Sha256Hex(salt_bytes + ToUtf8(password)));
}

bool PasswordMatches(std::wstring_view stored_hash, std::wstring_view password) {
    if (stored_hash.empty()) {
        return password.empty();
    }
    const auto parts = SplitStored(stored_hash, "sha256");
    // parts->first is the salt already in UTF-8, matching the salt_bytes that MakePasswordHash
    // hashed ahead of the password.
    return parts && Sha256Hex(parts->first + ToUtf8(password)) == parts->second;
}

std::wstring ProtectPassword(std::wstring_view password, std::wstring_view salt) {
    if (password.empty()) {
        return {};
    }
    const std::string utf8 = ToUtf8(password);
    const std::string cipher =
        ToHex(XorWithKeyStream(std::vector<unsigned char>(utf8.begin(), utf8.end()), ToUtf8(salt)));
    return L"x1$" + std::wstring(salt) + L"$" + *FromUtf8(cipher);
}

std::optional<std::wstring> UnprotectPassword(std::wstring_view stored) {
    if (stored.empty()) {
        return std::wstring();
    }
    const auto parts = SplitStored(stored, "x1");
    if (!parts) {
        return std::nullopt;
    }
    const auto cipher = FromHex(parts->second);
    if (!cipher) {
        return std::nullopt;
    }
    const std::vector<unsigned char> plain = XorWithKeyStream(*cipher, parts->first);
    // The XORed bytes can still fail to decode as UTF-8, and then nothing is returned.
    return FromUtf8(std::string(plain.begin(), plain.end()));
}

}  // namespace standin
