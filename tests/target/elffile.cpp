/*
 * Copies an ELF file into plain Qt values that outlive the libelf handle. Load() takes the header,
 * the sections, the symbols and then the loadable segments; sections come before symbols because
 * each symbol looks up its section's name in the list just filled. Addresses and sizes are
 * narrowed to 32 bits, which fits 32-bit files only. Symbol(), Section() and ArmAttributes() work
 * on the copied lists alone, and the pointers returned by the first two point into them, so they
 * end with the next Load().
 */
#include "elffile.h"

#include <QFile>

#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>

namespace {

// Releases what Load() opened on each of its return paths, the libelf handle before the descriptor
// it reads from. The defaults nullptr and -1 mark what was not opened yet.
struct ElfCloser {
    Elf *elf = nullptr;
    int fd = -1;
    ~ElfCloser()
    {
        if (elf)
            elf_end(elf);
        if (fd >= 0)
            close(fd);
    }
};

// Decodes one ULEB128 number, lowest seven bits first, and leaves pos behind it; a set top bit
// means another byte follows. E5 8E 26 gives 0x65 + (0x0E << 7) + (0x26 << 14) = 624485. When the
// data ends early it returns the bits read so far, or 0 if there were none.
quint32 Uleb(const QByteArray &bytes, int &pos)
{
    quint32 value = 0;
    int shift = 0;
    while (pos < bytes.size()) {
        const quint8 b = quint8(bytes.at(pos++));
        // Shifting a 32-bit value by 32 or more is undefined, so further groups are consumed but
        // add nothing.
        if (shift < 32)
            value |= quint32(b & 0x7F) << shift;
        shift += 7;
        if (!(b & 0x80))
            break;
    }
    return value;
}

// The caller must make sure that four bytes follow pos. The quint8 casts keep a byte above 0x7F
// from sign-extending over the higher ones.
quint32 Le32(const QByteArray &bytes, int pos)
{
    return quint32(quint8(bytes.at(pos))) | quint32(quint8(bytes.at(pos + 1))) << 8 |
           quint32(quint8(bytes.at(pos + 2))) << 16 | quint32(quint8(bytes.at(pos + 3))) << 24;
}

} // namespace

// The object is meaningful only after true: a failure leaves the lists as far as they were filled,
// or as an earlier call left them.
bool ElfFile::Load(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    };
    // libelf wants its version agreed on before other calls.
    if (elf_version(EV_CURRENT) == EV_NONE)
        return fail(QStringLiteral("libelf too old"));
    ElfCloser h;
    h.fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (h.fd < 0)
        return fail(QStringLiteral("cannot open"));
    h.elf = elf_begin(h.fd, ELF_C_READ, nullptr);
    // elf_begin() also takes archives and plain data, so a handle alone does not prove an ELF
    // file.
    if (!h.elf || elf_kind(h.elf) != ELF_K_ELF)
        return fail(QStringLiteral("not an ELF file"));

    GElf_Ehdr eh;
    if (!gelf_getehdr(h.elf, &eh))
        return fail(QString::fromUtf8(elf_errmsg(-1)));
    elfClass = eh.e_ident[EI_CLASS];
    dataEncoding = eh.e_ident[EI_DATA];
    fileType = eh.e_type;
    machine = eh.e_machine;
    flags = quint32(eh.e_flags);

    size_t shstrndx = 0;
    if (elf_getshdrstrndx(h.elf, &shstrndx) != 0)
        return fail(QString::fromUtf8(elf_errmsg(-1)));

    QList<Elf_Scn *> scns;
    sections.clear();
    // elf_nextscn() skips the null section, so both lists get a stand-alone entry for it; a list
    // position then equals the ELF section index that st_shndx uses.
    sections << ElfSection(); // index 0
    scns << nullptr;
    for (Elf_Scn *scn = elf_nextscn(h.elf, nullptr); scn; scn = elf_nextscn(h.elf, scn)) {
        GElf_Shdr sh;
        gelf_getshdr(scn, &sh);
        ElfSection s;
        s.name = QString::fromUtf8(elf_strptr(h.elf, shstrndx, sh.sh_name));
        s.type = sh.sh_type;
        s.flags = quint32(sh.sh_flags);
        s.address = quint32(sh.sh_addr);
        s.size = quint32(sh.sh_size);
        if (sh.sh_type != SHT_NOBITS) {
            // The raw data keeps the file's byte order, and it belongs to the handle, so it is
            // copied before ElfCloser ends that.
            if (Elf_Data *d = elf_rawdata(scn, nullptr))
                s.bytes = QByteArray(static_cast<const char *>(d->d_buf), int(d->d_size));
        }
        sections << s;
        scns << scn;
    }

    symbols.clear();
    for (int i = 1; i < scns.size(); ++i) {
        GElf_Shdr sh;
        gelf_getshdr(scns[i], &sh);
        if (sh.sh_type != SHT_SYMTAB)
            continue;
        Elf_Data *d = elf_getdata(scns[i], nullptr);
        const int count = int(sh.sh_size / sh.sh_entsize);
        // Entry 0 is the reserved null symbol.
        for (int k = 1; k < count; ++k) {
            GElf_Sym sym;
            gelf_getsym(d, k, &sym);
            ElfSymbol s;
            s.name = QString::fromUtf8(elf_strptr(h.elf, sh.sh_link, sym.st_name));
            s.value = quint32(sym.st_value);
            s.size = quint32(sym.st_size);
            s.type = GELF_ST_TYPE(sym.st_info);
            s.binding = GELF_ST_BIND(sym.st_info);
            s.sectionIndex = sym.st_shndx;
            // Reserved indices such as SHN_ABS (0xFFF1) lie past the end of an ordinary section
            // list, so those symbols keep an empty section name, as undefined ones do.
            if (sym.st_shndx > 0 && sym.st_shndx < sections.size())
                s.section = sections.at(sym.st_shndx).name;
            symbols << s;
        }
    }

    segments.clear();
    size_t phnum = 0;
    elf_getphdrnum(h.elf, &phnum);
    QFile file(path);
    if (phnum > 0 && !file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read segments"));
    for (size_t i = 0; i < phnum; ++i) {
        GElf_Phdr ph;
        gelf_getphdr(h.elf, int(i), &ph);
        if (ph.p_type != PT_LOAD)
            continue;
        ElfSegment seg;
        seg.address = quint32(ph.p_vaddr);
        seg.memorySize = quint32(ph.p_memsz);
        file.seek(qint64(ph.p_offset));
        // p_filesz can be smaller than p_memsz, as with zero-initialised data; the rest shows only
        // in memorySize.
        seg.bytes = file.read(qint64(ph.p_filesz));
        segments << seg;
    }
    return true;
}

// Gives the first match in file order, which matters when local symbols share a name.
const ElfSymbol *ElfFile::Symbol(const QString &name) const
{
    for (const ElfSymbol &s : symbols)
        if (s.name == name)
            return &s;
    return nullptr;
}

const ElfSection *ElfFile::Section(const QString &name) const
{
    for (const ElfSection &s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Walks the build attributes: the letter 'A', then vendor sections (length, name, subsections),
// then subsections (kind, length, tag and value pairs). Returns an empty map when there is no such
// section, and the tags gathered so far when the data breaks off. A tag that occurs twice keeps
// its last value.
QMap<int, quint32> ElfFile::ArmAttributes() const
{
    QMap<int, quint32> tags;
    const ElfSection *attributes = nullptr;
    for (const ElfSection &s : sections)
        if (s.type == SHT_ARM_ATTRIBUTES)
            attributes = &s;
    if (!attributes || attributes->bytes.isEmpty() || attributes->bytes.at(0) != 'A')
        return tags;
    const QByteArray &b = attributes->bytes;
    int pos = 1;
    while (pos + 4 <= b.size()) {
        // The length counts its own four bytes, so this is where the next vendor section starts.
        const int sectionEnd = pos + int(Le32(b, pos));
        const int vendorEnd = b.indexOf('\0', pos + 4);
        if (vendorEnd < 0 || sectionEnd > b.size())
            break;
        const bool aeabi = b.mid(pos + 4, vendorEnd - pos - 4) == "aeabi";
        int p = vendorEnd + 1;
        while (aeabi && p + 5 <= sectionEnd) {
            const int kind = quint8(b.at(p));
            // This length also counts the kind byte and itself, so it is added before p moves on
            // by 5.
            const int subEnd = p + int(Le32(b, p + 1));
            p += 5;
            if (kind != 1) { // only the whole-file attributes
                p = subEnd;
                continue;
            }
            while (p < subEnd) {
                const int tag = int(Uleb(b, p));
                // Tags 4, 5 and 67 and odd unknown ones above 32 are strings; 32 is a number and a string.
                const bool text = tag == 4 || tag == 5 || tag == 67 || (tag > 32 && (tag & 1));
                if (tag == 32) {
                    Uleb(b, p);
                    p = b.indexOf('\0', p) + 1;
                } else if (text) {
                    p = b.indexOf('\0', p) + 1;
                } else {
                    tags.insert(tag, Uleb(b, p));
                }
                // indexOf() gives -1 for a string without an end, which the + 1 turns into 0.
                if (p <= 0)
                    return tags;
            }
        }
        pos = sectionEnd;
    }
    return tags;
}
