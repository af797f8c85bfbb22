#pragma once
// The volume hash computed here with OpenSSL alone, to check the program's
// own hash against.
#include <openssl/evp.h>

#include <cstdio>
#include <string>

namespace orvela::teste {

// MD5 in upper-case hexadecimal of the bytes with the 32 bytes before the
// final CR LF read as blanks.
inline std::string md5ComAreaEmBranco(std::string bytes)
{
    if (bytes.size() < 34)
        return {};
    bytes.replace(bytes.size() - 34, 32, std::string(32, ' '));
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_md5(), nullptr) != 1)
        return {};
    std::string r;
    char b[3];
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02X", md[i]);
        r += b;
    }
    return r;
}

}  // namespace orvela::teste
