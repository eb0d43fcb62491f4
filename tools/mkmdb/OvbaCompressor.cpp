#include "tools/mkmdb/OvbaCompressor.h"

#include <vector>

#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

constexpr int kChunk = 4096;
constexpr int kMinMatch = 3;
constexpr int kHashSize = 1 << 12;
constexpr int kMaxCandidates = 32;
constexpr unsigned kCompressedChunk = 0xB000;  // signature 0b011 and the compressed flag
constexpr unsigned kRawChunk = 0x3000 | (kChunk + 2 - 3);

int offsetBits(int done) {
    int bits = 4;
    while (bits < 12 && (1 << bits) < done) ++bits;
    return bits;
}

int hash3(const unsigned char* p) {
    return ((p[0] << 8) ^ (p[1] << 4) ^ p[2]) & (kHashSize - 1);
}

QByteArray compressChunk(const unsigned char* in, int n) {
    QByteArray out;
    std::vector<int> head(kHashSize, -1);
    std::vector<int> prev(static_cast<std::size_t>(n), -1);
    auto insert = [&](int at) {
        if (at + kMinMatch > n) return;
        const int h = hash3(in + at);
        prev[static_cast<std::size_t>(at)] = head[static_cast<std::size_t>(h)];
        head[static_cast<std::size_t>(h)] = at;
    };
    int at = 0;
    while (at < n) {
        const qsizetype flagAt = out.size();
        out.append('\0');
        unsigned flags = 0;
        for (int bit = 0; bit < 8 && at < n; ++bit) {
            const int bits = offsetBits(at);
            const int maxLength = (0xFFFF >> bits) + 3;
            const int maxBack = 1 << bits;
            int bestLength = 0;
            int bestBack = 0;
            if (at + kMinMatch <= n) {
                int candidate = head[static_cast<std::size_t>(hash3(in + at))];
                for (int k = 0; candidate >= 0 && k < kMaxCandidates; ++k) {
                    const int back = at - candidate;
                    if (back > maxBack) break;
                    int length = 0;
                    while (length < maxLength && at + length < n &&
                           in[candidate + length] == in[at + length]) {
                        ++length;
                    }
                    if (length > bestLength) {
                        bestLength = length;
                        bestBack = back;
                    }
                    candidate = prev[static_cast<std::size_t>(candidate)];
                }
            }
            if (bestLength >= kMinMatch) {
                const unsigned token = (static_cast<unsigned>(bestBack - 1) << (16 - bits)) |
                                       static_cast<unsigned>(bestLength - 3);
                out.append(static_cast<char>(token & 0xFF));
                out.append(static_cast<char>(token >> 8));
                flags |= 1u << bit;
                for (int k = 0; k < bestLength; ++k) insert(at + k);
                at += bestLength;
            } else {
                out.append(static_cast<char>(in[at]));
                insert(at);
                ++at;
            }
        }
        out[flagAt] = static_cast<char>(flags);
    }
    return out;
}

}  // namespace

QByteArray OvbaCompressor::compress(const QByteArray& data) {
    QByteArray out(1, '\x01');
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype start = 0; start < data.size(); start += kChunk) {
        const int n = static_cast<int>(std::min<qsizetype>(kChunk, data.size() - start));
        const QByteArray body = compressChunk(in + start, n);
        if (body.size() <= kChunk) {
            const unsigned header = kCompressedChunk | static_cast<unsigned>(body.size() + 2 - 3);
            out.append(static_cast<char>(header & 0xFF));
            out.append(static_cast<char>(header >> 8));
            out.append(body);
        } else if (n == kChunk) {
            out.append(static_cast<char>(kRawChunk & 0xFF));
            out.append(static_cast<char>(kRawChunk >> 8));
            out.append(reinterpret_cast<const char*>(in + start), kChunk);
        } else {
            throw WriteError(QStringLiteral("VBA compression: a last chunk of %1 bytes does not "
                                            "compress")
                                 .arg(n));
        }
    }
    return out;
}

}  // namespace mkmdb
