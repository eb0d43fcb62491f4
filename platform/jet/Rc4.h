#pragma once

#include <cstddef>
#include <cstdint>

namespace jet {

// The RC4 stream cipher, which masks part of the header and encodes pages.
// Applying it twice with the same key gives back the input.
class Rc4 {
public:
    Rc4(const std::uint8_t* key, std::size_t keyLength);

    void apply(std::uint8_t* data, std::size_t length);

private:
    std::uint8_t state_[256];
    std::uint8_t i_ = 0;
    std::uint8_t j_ = 0;
};

}  // namespace jet
