#pragma once

// The parts of a 32-bit ARM ELF file that the target tests look at, read through libelf.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct ElfSection {
    QString name;
    quint32 type = 0;
    quint32 flags = 0;
    quint32 address = 0;
    quint32 size = 0;
    QByteArray bytes; // empty for NOBITS
};

struct ElfSymbol {
    QString name;
    quint32 value = 0;
    quint32 size = 0;
    int type = 0;    // STT_*
    int binding = 0; // STB_*
    int sectionIndex = 0;
    QString section; // "" when undefined or absolute
};

struct ElfSegment {
    quint32 address = 0;
    quint32 memorySize = 0;
    QByteArray bytes;
};

class ElfFile
{
public:
    bool Load(const QString &path, QString *error);

    int elfClass = 0;
    int dataEncoding = 0;
    int fileType = 0;
    int machine = 0;
    quint32 flags = 0;
    QList<ElfSection> sections;
    QList<ElfSymbol> symbols; // without the null symbol
    QList<ElfSegment> segments;

    const ElfSymbol *Symbol(const QString &name) const;
    const ElfSection *Section(const QString &name) const;
    // Numeric tags of the "aeabi" file attributes (Tag_CPU_arch = 6, Tag_CPU_arch_profile = 7, ...).
    QMap<int, quint32> ArmAttributes() const;
};
