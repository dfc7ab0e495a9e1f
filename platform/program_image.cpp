/*
 * Decides whether an open file is a complete ELF program this machine can start, reading only
 * through pread so the descriptor's file offset stays where it was. The checks run in order: size
 * and magic, then the header's class, byte order, version, type, machine and entry sizes against
 * the values fixed for this build, then that the program header table, the section header table
 * and every segment's file bytes end inside the file. Last comes whether the program names a
 * loader that exists here or, without one, is not an unmarked shared object. The first failing
 * check stops the rest and leaves its reason in words.
 */
#include "platform/program_image.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

#if defined(__x86_64__)
// The ELF machine number a program must carry is fixed when this code is compiled; an unlisted
// architecture does not build.
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#elif defined(__arm__)
constexpr unsigned kMachine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr unsigned kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr unsigned kMachine = EM_S390;
#else
#error "the program file machine number of this architecture is not known"
#endif

// Class and byte order follow this build's pointer size and endianness, so a 32-bit build rejects
// 64-bit programs.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// Reads exactly size bytes at offset; false at the end of the file or on an error.
bool ReadAt(int fd, void* to, size_t size, uint64_t offset) {
    auto* bytes = static_cast<char*>(to);
    for (size_t done = 0; done < size;) {
        const ssize_t n = pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        // An interrupted read is retried; a read of 0 bytes means the file ended early.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// True when length bytes from offset end within the file; end is where they end, computed
// without overflow.
bool InsideFile(uint64_t offset, uint64_t length, uint64_t fileSize, uint64_t& end) {
    // Length is compared with fileSize - offset instead of being added, which cannot wrap because
    // offset <= fileSize is checked first. For example, offset 100 and length 50 in a 120-byte
    // file fail with end 150.
    if (offset > fileSize || length > fileSize - offset) {
        // The reported end stops at UINT64_MAX when offset + length would wrap.
        end = offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
        return false;
    }
    end = offset + length;
    return true;
}

std::string CutShort(const char* what, uint64_t end, uint64_t fileSize) {
    return std::string("it is cut short: its ") + what + " end at byte " + std::to_string(end) +
           " of a file of " + std::to_string(fileSize) + " bytes";
}

bool CheckHeader(const Header& h, std::string& reason) {
    // Fields after e_ident were read with this build's header layout, so class and byte order are
    // checked first; the later fields mean nothing when these differ.
    if (h.e_ident[EI_CLASS] != kClass) {
        reason = std::string("it is a ") + (h.e_ident[EI_CLASS] == ELFCLASS64 ? "64" : "32") +
                 "-bit program, this machine runs " + (kClass == ELFCLASS64 ? "64" : "32") +
                 "-bit ones";
    } else if (h.e_ident[EI_DATA] != kByteOrder) {
        reason = "it is a program for a machine of the other byte order";
    } else if (h.e_ident[EI_VERSION] != EV_CURRENT || h.e_version != EV_CURRENT) {
        reason = "it is a program of an unknown format version";
    } else if (h.e_type != ET_EXEC && h.e_type != ET_DYN) {
        reason = "it is not a program that can be started (object type " +
                 std::to_string(h.e_type) + ")";
    } else if (h.e_machine != kMachine) {
        reason = "it is a program for another architecture (machine " +
                 std::to_string(h.e_machine) + ", this one is " + std::to_string(kMachine) + ")";
    } else if (h.e_ehsize != sizeof(Header) || h.e_phentsize != sizeof(ProgramHeader) ||
               (h.e_shnum != 0 && h.e_shentsize != sizeof(SectionHeader))) {
        reason = "its header gives table entries of the wrong size";
    } else if (h.e_phnum == 0) {
        reason = "it has no program headers";
    } else {
        return true;
    }
    return false;
}

// The section count is in the first section header when the header's field cannot hold it.
bool SectionCount(int fd, const Header& h, uint64_t fileSize, uint64_t& count,
                  std::string& reason) {
    count = h.e_shnum;
    // With e_shnum 0 and no section table offset there are no sections; with an offset, the real
    // count is in the first entry's sh_size.
    if (count != 0 || h.e_shoff == 0) return true;
    uint64_t end = 0;
    SectionHeader first{};
    // CheckHeader skips the section entry size when e_shnum is 0, so it is checked here before the
    // first entry is read.
    if (h.e_shentsize != sizeof(SectionHeader)) {
        reason = "its header gives table entries of the wrong size";
        return false;
    }
    if (!InsideFile(h.e_shoff, sizeof(SectionHeader), fileSize, end) ||
        !ReadAt(fd, &first, sizeof first, h.e_shoff)) {
        reason = CutShort("section headers", end, fileSize);
        return false;
    }
    count = first.sh_size;
    // Keeping the count within 32 bits means sections * sizeof(SectionHeader) in the caller cannot
    // overflow 64 bits.
    if (count > UINT32_MAX) {
        reason = "its section count is out of range";
        return false;
    }
    return true;
}

const ProgramHeader* Segment(const std::vector<ProgramHeader>& segments, uint32_t type) {
    for (const ProgramHeader& p : segments)
        if (p.p_type == type) return &p;
    return nullptr;
}

// The loader a program names must be a file this machine can run: without it the program
// never starts.
bool InterpreterExists(int fd, const ProgramHeader& interp, std::string& reason) {
    // At most PATH_MAX bytes are read. The name must be non-empty and end with a null inside them,
    // and it is cut at that null.
    std::string path(std::min<uint64_t>(interp.p_filesz, PATH_MAX), '\0');
    if (!ReadAt(fd, path.data(), path.size(), interp.p_offset) ||
        path.find('\0') == std::string::npos || path.front() == '\0') {
        reason = "its program interpreter is not named";
        return false;
    }
    path.resize(path.find('\0'));
    struct stat st {};
    // The loader must be a regular file this process may execute; stat follows a symbolic link to
    // its target.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) {
        reason = "its program interpreter " + path + " does not exist on this machine";
        return false;
    }
    return true;
}

// A position-independent program without a loader (static-pie) says so in its dynamic flags.
bool MarkedAsProgram(int fd, const std::vector<ProgramHeader>& segments) {
    const ProgramHeader* dynamic = Segment(segments, PT_DYNAMIC);
    if (!dynamic) return false;
    // Walks the dynamic entries stored in the file, stopping at DT_NULL, at an unreadable entry or
    // at the segment's end. Only a DT_FLAGS_1 entry with DF_1_PIE set makes the result true.
    for (uint64_t at = 0; at + sizeof(ElfW(Dyn)) <= dynamic->p_filesz; at += sizeof(ElfW(Dyn))) {
        ElfW(Dyn) entry{};
        if (!ReadAt(fd, &entry, sizeof entry, dynamic->p_offset + at) || entry.d_tag == DT_NULL)
            return false;
        if (entry.d_tag == DT_FLAGS_1) return (entry.d_un.d_val & DF_1_PIE) != 0;
    }
    return false;
}

// What passes the checks above may still never run: a shared library is no program unless it
// names a loader, and a named loader must exist here.
bool CanBeStarted(int fd, const Header& h, const std::vector<ProgramHeader>& segments,
                  std::string& reason) {
    // A program that names a loader passes exactly when that loader exists, whatever its object
    // type.
    if (const ProgramHeader* interp = Segment(segments, PT_INTERP))
        return InterpreterExists(fd, *interp, reason);
    // Without a loader, an ET_EXEC file passes as a static program, and an ET_DYN file passes only
    // when it is flagged PIE.
    if (h.e_type == ET_DYN && !MarkedAsProgram(fd, segments)) {
        reason = "it is a shared library, not a program (it names no program interpreter)";
        return false;
    }
    return true;
}

}  // namespace

bool IsProgramForThisMachine(int fd, std::string& reason) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    // An empty file gets its own reason rather than the one for a file that is not ELF.
    if (size == 0) {
        reason = "it is empty";
        return false;
    }
    Header h{};
    // The identification bytes are checked before the whole header is read, so a short file that
    // is not ELF is reported as no program rather than as cut short.
    if (size < EI_NIDENT || !ReadAt(fd, h.e_ident, EI_NIDENT, 0) ||
        std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) {
        reason = "it is not a program (no executable file header)";
        return false;
    }
    if (size < sizeof h || !ReadAt(fd, &h, sizeof h, 0)) {
        reason = "it is cut short within its file header";
        return false;
    }
    if (!CheckHeader(h, reason)) return false;

    uint64_t end = 0;
    // e_phnum is widened before the multiply. With 64-bit headers, 13 entries of 56 bytes at
    // offset 64 must end by byte 792.
    if (!InsideFile(h.e_phoff, uint64_t{h.e_phnum} * sizeof(ProgramHeader), size, end)) {
        reason = CutShort("program headers", end, size);
        return false;
    }
    uint64_t sections = 0;
    if (!SectionCount(fd, h, size, sections, reason)) return false;
    // A count of 0 skips the section table check, whatever e_shoff holds.
    if (sections != 0 && !InsideFile(h.e_shoff, sections * sizeof(SectionHeader), size, end)) {
        reason = CutShort("section headers", end, size);
        return false;
    }
    // The table already lies inside the file, so a failure here is reported as unreadable rather
    // than cut short.
    std::vector<ProgramHeader> segments(h.e_phnum);
    if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ProgramHeader), h.e_phoff)) {
        reason = "its program headers cannot be read";
        return false;
    }
    for (const ProgramHeader& p : segments) {
        // Only p_filesz is checked; memory the segment fills with zeros (p_memsz beyond it) takes
        // no file bytes.
        if (!InsideFile(p.p_offset, p.p_filesz, size, end)) {
            reason = CutShort("segments", end, size);
            return false;
        }
    }
    return CanBeStarted(fd, h, segments, reason);
}
