/*
 * Checks the SHA-256 helper against known digests. It also checks that stored values written by
 * the setup-prefix script are read back correctly. Finally it round-trips MakePasswordHash with
 * PasswordMatches and ProtectPassword with UnprotectPassword, including empty, case-changed and
 * malformed input.
 */
#include "common/secrets.h"

#include <gtest/gtest.h>

#include "common/sha256.h"

namespace standin {
namespace {

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding needs a second block.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1000 bytes make 15 full 64-byte blocks and 40 bytes left over. Those 40 bytes plus the nine
    // bytes of padding fit in a 16th block, so this covers a long multi-block message.
    EXPECT_EQ(Sha256Hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

// Values written by setup-prefix (bash, sha256sum): the two sides must agree on the formats.
TEST(SecretsTest, ReadsWhatSetupPrefixWrites) {
    // These literals must match the script's output byte for byte, so a change to the separator or
    // field layout on either side breaks these checks.
    EXPECT_TRUE(PasswordMatches(
        L"sha256$13b9bde30d5531ff$cbd6ea6f3ad0c2ddf8f20640b63af3c9bc5535bd1fa80402d09294a1a068fd84",
        L"Ledger-2024"));
    // The non-ASCII password checks that both sides hash the same bytes for ä and ö.
    EXPECT_TRUE(PasswordMatches(
        L"sha256$0778533303b5f8bd$01db56eebd6d168a0eaf6ee7aa31ccba387c980af4d28e7f656101b78181b46e",
        L"P\u00e4ssw\u00f6rd"));
    EXPECT_EQ(UnprotectPassword(L"x1$0647021dbd5ffe43$ca8faa85f4ffd27b8ac8de"), L"Ledger-2024");
    // The protected value is longer than 32 bytes, as its own text says, so a longer protected
    // value is decoded as well.
    EXPECT_EQ(
        UnprotectPassword(L"x1$acffde380175505b$9efdaad23a54984e97c72d783f966da665b10eb507f1a1efb3192a11f1"
                          L"e528fabcbebb242f622e1f3866cc42020d70f8d926cc8bd050a60bb18dd2ee7155b02d"),
        L"P\u00e4ssw\u00f6rd with a rather long tail, longer than thirty-two bytes");
}

TEST(SecretsTest, PasswordHashes) {
    const std::wstring hash = MakePasswordHash(L"secret", L"salt1");
    // The plain password must not appear anywhere in the stored hash.
    EXPECT_EQ(hash.find(L"secret"), std::wstring::npos);
    EXPECT_TRUE(PasswordMatches(hash, L"secret"));
    EXPECT_FALSE(PasswordMatches(hash, L"Secret"));
    EXPECT_FALSE(PasswordMatches(hash, L""));
    // The same password with another salt gives a different stored value.
    EXPECT_NE(MakePasswordHash(L"secret", L"salt2"), hash);
    // No hash: only the empty password.
    EXPECT_TRUE(PasswordMatches(L"", L""));
    EXPECT_FALSE(PasswordMatches(L"", L"x"));
    // A stored value that is not in the hash format never matches, even when it equals the
    // password typed.
    EXPECT_FALSE(PasswordMatches(L"plain-text", L"plain-text"));
}

TEST(SecretsTest, ProtectedPasswords) {
    const std::wstring stored = ProtectPassword(L"Clerk pass 1", L"77");
    EXPECT_EQ(stored.find(L"Clerk"), std::wstring::npos);
    EXPECT_EQ(UnprotectPassword(stored), L"Clerk pass 1");
    // An empty password is stored as empty and reads back as empty, not as std::nullopt.
    EXPECT_EQ(ProtectPassword(L"", L"77"), L"");
    EXPECT_EQ(UnprotectPassword(L""), L"");
    // std::nullopt marks a value that cannot be read, which keeps it apart from an empty password.
    // Plain text and a value like "x1$77$zz" are both refused.
    EXPECT_EQ(UnprotectPassword(L"Clerk pass 1"), std::nullopt);
    EXPECT_EQ(UnprotectPassword(L"x1$77$zz"), std::nullopt);
}

}  // namespace
}  // namespace standin
