// The shipped objects as a target program's linker sees them.

#include "elffile.h"
#include "pwtest.h"
#include "targettest.h"

#include <QSet>

#include <elf.h>

// Inspects the relocatable objects without running them. structure() holds each one against a row
// of expected routines, in both directions, so that a missing symbol or section fails as surely as
// an extra one; the last test compares the machine code of two objects.
class TestTargetObjects : public QObject
{
    Q_OBJECT
private slots:
    void structure_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("routines");
        // True where the object must also define the constant addrs.
        QTest::addColumn<bool>("table");
        QTest::newRow("hal_trim") << "hal_trim"
                                  << QStringList{"HAL_TRIM_ReadMcu41", "HAL_TRIM_ReadMcu17", "HAL_TRIM_ReadMcu38",
                                                 "HAL_TRIM_ReadMcu84", "HAL_TRIM_ReadMcu26", "HAL_TRIM_ReadMcu73"}
                                  << true;
        QTest::newRow("trim_uid") << "trim_uid" << QStringList{"TRIM_Read", "TRIM_ReadUid"} << true;
        QTest::newRow("nvr_trim_b") << "nvr_trim_b" << QStringList{"Read_Trim", "Read_NVR"} << false;
        QTest::newRow("nvr_trim_c") << "nvr_trim_c" << QStringList{"Read_NVR", "Read_Trim"} << false;
        QTest::newRow("trim_c") << "trim_c" << QStringList{"TRIM_Read"} << false;
        QTest::newRow("trim_a") << "trim_a" << QStringList{"Read_Trim"} << false;
    }
    void structure()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, routines);
        QFETCH(bool, table);

        ElfFile elf;
        QString error;
        QVERIFY2(elf.Load(TargetTest::ObjectPath(object), &error), qPrintable(error));
        QCOMPARE(elf.elfClass, int(ELFCLASS32));
        QCOMPARE(elf.dataEncoding, int(ELFDATA2LSB));
        // Still to be linked: symbol values are offsets into their sections, not addresses.
        QCOMPARE(elf.fileType, int(ET_REL));
        QCOMPARE(elf.machine, int(EM_ARM));
        // Only the EABI version field is compared; other header flags may differ.
        QCOMPARE(elf.flags & EF_ARM_EABIMASK, quint32(EF_ARM_EABI_VER5));

        const QMap<int, quint32> attributes = elf.ArmAttributes();
        // 11 is v6-M and 12 is v6S-M. value() gives 0 for an absent tag, so an object without
        // attributes fails here.
        QVERIFY2(attributes.value(6) == 11 || attributes.value(6) == 12, "Tag_CPU_arch is not ARMv6-M");
        QCOMPARE(attributes.value(7), quint32('M')); // Tag_CPU_arch_profile
        // An absent tag means the same as 0, so both pass.
        QCOMPARE(attributes.value(8, 0), 0u);         // Tag_ARM_ISA_use: no ARM instructions
        QCOMPARE(attributes.value(9), 1u);            // Tag_THUMB_ISA_use: 16-bit Thumb

        // With a section for each routine, a linker that collects unused sections can keep one
        // routine and drop its neighbours.
        QSet<QString> expectedSections;
        QSet<QString> expectedGlobals;
        for (const QString &r : routines) {
            expectedSections << QStringLiteral(".text.") + r;
            expectedGlobals << r;
        }
        if (table) {
            expectedSections << QStringLiteral(".rodata.addrs");
            expectedGlobals << QStringLiteral("addrs");
        }

        QSet<QString> globals;
        for (const ElfSymbol &s : elf.symbols) {
            // Checked before the binding filter. An undefined symbol would make the user's link
            // depend on something else, such as a compiler helper routine.
            QVERIFY2(s.sectionIndex != SHN_UNDEF, qPrintable(QStringLiteral("undefined symbol ") + s.name));
            // Local symbols, such as section and mapping symbols, cannot clash with a user's names
            // and are not part of the expected set.
            if (s.binding != STB_GLOBAL && s.binding != STB_WEAK)
                continue;
            globals << s.name;
            if (s.name == QLatin1String("addrs")) {
                QCOMPARE(s.type, int(STT_OBJECT));
                QCOMPARE(s.section, QStringLiteral(".rodata.addrs"));
                // Seven words of four bytes.
                QCOMPARE(s.size, 28u);
                const ElfSection *sec = elf.Section(s.section);
                QVERIFY(sec && !(sec->flags & SHF_WRITE) && !(sec->flags & SHF_EXECINSTR));
                // The length is passed explicitly because the data holds zero bytes, at which a
                // plain C string would end.
                const QByteArray expected("\x30\xFC\x03\x00\x34\xFC\x03\x00\x38\xFC\x03\x00\x3C\xFC\x03\x00"
                                          "\x20\xFF\x03\x00\x10\xFF\x03\x00\x00\xFF\x03\x00",
                                          28);
                // The symbol's value is its offset here, so the table need not start the section.
                QCOMPARE(sec->bytes.mid(int(s.value), 28), expected);
            } else {
                QCOMPARE(s.type, int(STT_FUNC));
                // Weak symbols pass the filter above so that they are caught here: a weak routine
                // could be silently replaced at link time.
                QCOMPARE(s.binding, int(STB_GLOBAL));
                // Bit 0 of a function symbol's value marks Thumb code.
                QVERIFY2(s.value & 1, qPrintable(s.name + QStringLiteral(" is not Thumb code")));
                QCOMPARE(s.section, QStringLiteral(".text.") + s.name);
            }
        }
        // Set equality reports a stray export as well as a missing routine.
        QCOMPARE(globals, expectedGlobals);

        // Only non-empty SHF_ALLOC sections take up room in the target; debug data, symbol tables
        // and attributes are passed over. Code left in a plain .text section, or any variable,
        // fails this loop.
        for (const ElfSection &sec : elf.sections) {
            if (!(sec.flags & SHF_ALLOC) || sec.size == 0)
                continue;
            QVERIFY2(expectedSections.contains(sec.name), qPrintable(QStringLiteral("unexpected section ") + sec.name));
            QVERIFY2(!(sec.flags & SHF_WRITE), qPrintable(sec.name + QStringLiteral(" is writable")));
        }
        // The opposite direction: an expected section that is absent or empty went unnoticed in
        // the loop above.
        for (const QString &name : expectedSections) {
            const ElfSection *sec = elf.Section(name);
            QVERIFY2(sec && sec->size > 0, qPrintable(QStringLiteral("missing section ") + name));
        }
    }

    // Compares the code bytes only, so the differing symbol names do not matter. Relocation
    // entries would sit in sections of their own and are not compared.
    void trimCIsReadTrimOfNvrTrimC()
    {
        ElfFile trimC, nvrC;
        QString error;
        QVERIFY2(trimC.Load(TargetTest::ObjectPath(QStringLiteral("trim_c")), &error), qPrintable(error));
        QVERIFY2(nvrC.Load(TargetTest::ObjectPath(QStringLiteral("nvr_trim_c")), &error), qPrintable(error));
        const ElfSection *a = trimC.Section(QStringLiteral(".text.TRIM_Read"));
        const ElfSection *b = nvrC.Section(QStringLiteral(".text.Read_Trim"));
        // Both pointers lead into the lists of trimC and nvrC and are null if the section is
        // absent, so they are checked before use.
        QVERIFY(a && b);
        QCOMPARE(a->bytes, b->bytes);
    }
};

PW_TEST_CORE_MAIN(TestTargetObjects)
#include "tst_target_objects.moc"
