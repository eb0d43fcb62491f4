/*
 * Turns one compressed container back into its bytes, chunk by chunk, in a single forward pass.
 * Each chunk's header gives its size and whether it is raw or a run of flag bytes, literals and
 * copy tokens. Copy tokens reach back only into the output of their own chunk, so the width of
 * their fields depends on how much that chunk has produced so far. Broken input ends in a thrown
 * JetError, and no partial output is returned.
 */
#include "platform/vba/OvbaDecompressor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/jet/JetError.h"
#include "platform/vba/OvbaFormat.h"

namespace vba {

namespace {

[[noreturn]] void damaged(const QString& where, const QString& what) {
    throw jet::JetError(jet::JetError::Kind::Damaged,
                        QStringLiteral("Damaged database: %1: %2.").arg(where, what));
}

// The bits of a copy token that hold its offset, from how far the chunk
// has been decompressed: at least 4, at most 12.
int offsetBits(qsizetype decompressed) {
    // The smallest count of bits whose power of two is not below it.
    const int bits = decompressed > 1 ? std::bit_width(std::uint64_t(decompressed - 1)) : 0;
    // 16 bytes or fewer give 4 bits, 17 give 5, and 2049 to 4096 give 12.
    return std::clamp(bits, ovba::kMinOffsetBits, ovba::kMaxOffsetBits);
}

}  // namespace

QByteArray OvbaDecompressor::decompress(const QByteArray& data, qsizetype offset,
                                        const QString& where) {
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype end = data.size();
    // This also rejects empty data, so the signature byte can be read below.
    if (offset < 0 || offset >= end) {
        damaged(where, QStringLiteral("the compressed text at offset %1 lies outside the %2 "
                                      "bytes of its stream")
                           .arg(offset)
                           .arg(end));
    }
    if (in[offset] != ovba::kSignature) {
        damaged(where, QStringLiteral("the compressed text at offset %1 starts with 0x%2, not "
                                      "0x01")
                           .arg(offset)
                           .arg(in[offset], 2, 16, QLatin1Char('0')));
    }
    // Written through a pointer, one chunk's room at a time.
    QByteArray out;
    qsizetype size = 0;
    qsizetype at = offset + 1;
    int chunk = 0;
    while (at < end) {
        const qsizetype chunkStart = at;
        if (end - at < 2) {
            damaged(where, QStringLiteral("chunk %1 at offset %2: its header is cut short")
                               .arg(chunk)
                               .arg(at));
        }
        const unsigned header = in[at] | (in[at + 1] << 8);
        // The size counts the two header bytes, so it is taken from chunkStart and ranges from 3
        // to 4098, the latter being a header and 4096 raw bytes.
        const qsizetype chunkSize = static_cast<qsizetype>(header & ovba::kChunkSizeMask) + 3;
        if (((header >> ovba::kChunkSignatureShift) & ovba::kChunkSignatureMask) !=
            ovba::kChunkSignature) {
            damaged(where, QStringLiteral("chunk %1 at offset %2: header 0x%3 is no chunk header")
                               .arg(chunk)
                               .arg(at)
                               .arg(header, 4, 16, QLatin1Char('0')));
        }
        // A size that runs past the stream is clipped to its end: a raw chunk then fails its
        // length check, while a compressed one yields what its remaining tokens give.
        const qsizetype chunkEnd = std::min(chunkStart + chunkSize, end);
        at += 2;
        // With a full chunk's room reserved here, the writes below need only check done against
        // 4096. Doubling keeps the total copying linear.
        if (out.size() < size + ovba::kChunkBytes) {
            out.resize(std::max(out.size() * 2, size + ovba::kChunkBytes));
        }
        // Taken after the resize, which may move the buffer.
        char* const base = out.data() + size;  // this chunk's output
        qsizetype done = 0;
        if ((header & ovba::kChunkCompressedFlag) == 0) {
            if (chunkEnd - at < ovba::kChunkBytes) {
                damaged(where, QStringLiteral("chunk %1 at offset %2: a raw chunk holds %3 bytes, "
                                              "not 4096")
                                   .arg(chunk)
                                   .arg(chunkStart)
                                   .arg(chunkEnd - at));
            }
            std::memcpy(base, in + at, ovba::kChunkBytes);
            done = ovba::kChunkBytes;
            at += ovba::kChunkBytes;
        } else {
            auto tooLong = [&] {
                damaged(where, QStringLiteral("chunk %1 at offset %2 decompresses to more than "
                                              "4096 bytes")
                                   .arg(chunk)
                                   .arg(chunkStart));
            };
            while (at < chunkEnd) {
                const unsigned flags = in[at++];
                // The shortcut needs eight bytes both in the chunk and in its room; otherwise the
                // loop below takes the literals singly, and stops at the chunk's end or reports
                // the overflow.
                if (flags == 0 && chunkEnd - at >= 8 && done + 8 <= ovba::kChunkBytes) {
                    // Eight literals, as text mostly is between its repeats.
                    std::memcpy(base + done, in + at, 8);
                    done += 8;
                    at += 8;
                    continue;
                }
                // Flag bits are read from the lowest up, and the last flag byte may have fewer
                // than eight items behind it.
                for (int bit = 0; bit < 8 && at < chunkEnd; ++bit) {
                    if ((flags & (1u << bit)) == 0) {
                        if (done >= ovba::kChunkBytes) tooLong();
                        base[done++] = static_cast<char>(in[at++]);
                        continue;
                    }
                    if (chunkEnd - at < 2) {
                        damaged(where, QStringLiteral("chunk %1 at offset %2: a copy token is cut "
                                                      "short")
                                           .arg(chunk)
                                           .arg(chunkStart));
                    }
                    const unsigned token = in[at] | (in[at + 1] << 8);
                    at += 2;
                    // The high bits hold the offset less 1, the rest the length less 3. With 20
                    // bytes done, bits is 5 and the mask 0x07FF, so token 0x1803 means 6 bytes
                    // from 4 back.
                    const int bits = offsetBits(done);
                    const unsigned lengthMask = 0xFFFFu >> bits;
                    const qsizetype length = static_cast<qsizetype>(token & lengthMask) + 3;
                    const qsizetype back = static_cast<qsizetype>(token >> (16 - bits)) + 1;
                    // A chunk therefore cannot begin with a copy token: done is 0 and back is at
                    // least 1.
                    if (back > done) {
                        damaged(where, QStringLiteral("chunk %1 at offset %2: a copy token reaches "
                                                      "%3 bytes back, before the chunk's start")
                                           .arg(chunk)
                                           .arg(chunkStart)
                                           .arg(back));
                    }
                    if (done + length > ovba::kChunkBytes) tooLong();
                    // memcpy must not be given overlapping ranges. When length exceeds back, the
                    // copy repeats its own output: 6 bytes from 4 back after "abcd" write
                    // "abcdab".
                    if (back >= length) {
                        std::memcpy(base + done, base + done - back, std::size_t(length));
                        done += length;
                    } else {
                        // Byte by byte: the copy overlaps what it writes.
                        for (qsizetype k = 0; k < length; ++k, ++done)
                            base[done] = base[done - back];
                    }
                }
            }
        }
        size += done;
        at = chunkEnd;
        ++chunk;
    }
    // Cuts off the room that was reserved but not filled; a container with no chunks gives an
    // empty array.
    out.truncate(size);
    return out;
}

}  // namespace vba
