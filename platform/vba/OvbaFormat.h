#pragma once

#include <cstdint>

// The facts of VBA's storage that the project's reader uses, named once
// (platform/jet/doc/jet-format.md, "The VBA project").
namespace vba::ovba {

// The compressed container.
constexpr unsigned char kSignature = 0x01;
constexpr unsigned kChunkSizeMask = 0x0FFF;  // the chunk's size less 3
constexpr unsigned kChunkSignatureShift = 12;
constexpr unsigned kChunkSignatureMask = 0x7;
constexpr unsigned kChunkSignature = 0x3;
constexpr unsigned kChunkCompressedFlag = 0x8000;
constexpr int kChunkBytes = 4096;  // what one chunk decompresses to at most
constexpr int kMinOffsetBits = 4;
constexpr int kMaxOffsetBits = 12;

// Records of the dir stream: a 16-bit id, a 32-bit size, that many bytes.
namespace record {
constexpr std::uint16_t kSysKind = 0x0001;
constexpr std::uint16_t kLcid = 0x0002;
constexpr std::uint16_t kCodePage = 0x0003;
constexpr std::uint16_t kName = 0x0004;
constexpr std::uint16_t kDocString = 0x0005;
constexpr std::uint16_t kHelpFile1 = 0x0006;
constexpr std::uint16_t kHelpContext = 0x0007;
constexpr std::uint16_t kLibFlags = 0x0008;
// The one record whose size (4) is not the size of what follows (6).
constexpr std::uint16_t kVersion = 0x0009;
constexpr std::uint32_t kVersionBytes = 6;
constexpr std::uint16_t kConstants = 0x000C;
constexpr std::uint16_t kReferenceRegistered = 0x000D;
constexpr std::uint16_t kReferenceProject = 0x000E;
constexpr std::uint16_t kModules = 0x000F;
constexpr std::uint16_t kTerminator = 0x0010;
constexpr std::uint16_t kCookie = 0x0013;
constexpr std::uint16_t kLcidInvoke = 0x0014;
constexpr std::uint16_t kReferenceName = 0x0016;
constexpr std::uint16_t kModuleName = 0x0019;
constexpr std::uint16_t kModuleStreamName = 0x001A;
constexpr std::uint16_t kModuleDocString = 0x001C;
constexpr std::uint16_t kModuleHelpContext = 0x001E;
constexpr std::uint16_t kModuleProcedural = 0x0021;
constexpr std::uint16_t kModuleNonProcedural = 0x0022;
constexpr std::uint16_t kModuleReadOnly = 0x0025;
constexpr std::uint16_t kModulePrivate = 0x0028;
constexpr std::uint16_t kModuleTerminator = 0x002B;
constexpr std::uint16_t kModuleCookie = 0x002C;
constexpr std::uint16_t kReferenceControl = 0x002F;
constexpr std::uint16_t kReferenceControlExtended = 0x0030;
constexpr std::uint16_t kModuleOffset = 0x0031;
constexpr std::uint16_t kModuleStreamNameUnicode = 0x0032;
constexpr std::uint16_t kReferenceOriginal = 0x0033;
constexpr std::uint16_t kConstantsUnicode = 0x003C;
constexpr std::uint16_t kHelpFile2 = 0x003D;
constexpr std::uint16_t kReferenceNameUnicode = 0x003E;
constexpr std::uint16_t kDocStringUnicode = 0x0040;
constexpr std::uint16_t kModuleNameUnicode = 0x0047;
constexpr std::uint16_t kModuleDocStringUnicode = 0x0048;
constexpr std::uint16_t kCompatVersion = 0x004A;
}  // namespace record

// The code page a project that names none (0) is read with.
constexpr std::uint16_t kDefaultCodePage = 1252;

}  // namespace vba::ovba
