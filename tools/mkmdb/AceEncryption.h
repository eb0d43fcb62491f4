#pragma once

namespace mkmdb {

// How the builder encrypts a file as Access 2007 and later do with a
// database password. The file is written with the Jet 4 layout that ACE
// shares, marked as an ACE file, and every page after the header encrypted.
enum class AceEncryption {
    None,
    Agile,         // version 4.4: AES-256-CBC, SHA-512 key derivation (Access 2010+)
    Rc4CryptoApi,  // version 4.2: RC4 with a 128-bit key, SHA-1 (Access 2007)
    // Version 4.2 with no key size in the header and a "Base" provider, so
    // the key is the provider's default of 40 bits.
    Rc4CryptoApiBaseProvider,
    // Version 4.2, "standard" encryption: AES-ECB at 128, 192 or 256 bits,
    // SHA-1 key derivation with 50,000 spins, the AES flag set.
    AesStandard128,
    AesStandard192,
    AesStandard256,
    // The same as Access writes it with compatibility off: no AES flag, the
    // AES cipher id under the CryptoAPI flag alone, and no spins.
    AesCompatibilityOff128,
    AesCompatibilityOff192,
    AesCompatibilityOff256,
};

}  // namespace mkmdb
