/*
 * Builds the C text for printing and for streaming data records over SEGGER RTT from the page's
 * channel parameters. Channel 0 carries the printed text and channel 1 the records. The generated
 * parts depend on each other: the header defines USE_RTT_DATA, PRINTF and WRITEF, the init code
 * uses them to set up channel 1, and the example then writes to that channel. The text in
 * "ch1_desc" goes both into the channel's name and, through RecordFieldTypes, into the example's
 * struct, so the two describe the same record.
 */
#include "formmidwarertt.h"

#include "lowertree.h"

namespace {

QString FieldType(QChar letter, QChar size)
{
    // The size is a count of bytes and the C type name wants bits, so 'u' with '4' gives uint32_t.
    // A size that is no digit counts as 0.
    const int bytes = size.isDigit() ? size.digitValue() : 0;
    if (letter == QLatin1Char('i') || letter == QLatin1Char('s'))
        return QStringLiteral("int%1_t").arg(8 * bytes);
    if (letter == QLatin1Char('u'))
        return QStringLiteral("uint%1_t").arg(8 * bytes);
    if (letter == QLatin1Char('f'))
        return bytes == 1 ? QStringLiteral("double") : QStringLiteral("float");
    return QString();
}

} // namespace

FormMidwareRtt::FormMidwareRtt(QWidget *parent)
    : FormMidwareCommon(parent)
{
}

FormMidwareRtt::~FormMidwareRtt() = default;

void FormMidwareRtt::InitGPIOTree(QTreeWidget *tree)
{
    KeepEmptyLowerTree(this, tree);
}

// Walks the text two characters at a time: "i2u4f4" gives int16_t, uint32_t and float. The bound i
// + 1 keeps the second read inside the text, so "i2u" yields int16_t alone and an empty text
// yields an empty list.
QStringList FormMidwareRtt::RecordFieldTypes(const QString &desc)
{
    QStringList types;
    for (int i = 0; i + 1 < desc.size(); i += 2)
        types << FieldType(desc.at(i), desc.at(i + 1));
    return types;
}

QStringList FormMidwareRtt::GenDebugHeader() const
{
    const QString blanks22(22, QLatin1Char(' '));
    // Any value other than exactly "ENABLE", an empty one included, switches the data channel off.
    const QString dataOn = GetParamValue(QStringLiteral("ch1_ena")) == QLatin1String("ENABLE") ? QStringLiteral("1") : QStringLiteral("0");
    // Each macro also has an empty form for its switched-off state, so calls to PRINTF or WRITEF
    // can stay in the project's code whichever way the switches are set.
    return {
        QStringLiteral("#include <stdio.h>"),
        QString(),
        QStringLiteral("/*用于控制输出命令行打印信息*/"),
        QStringLiteral("#define PRINTF_DEBUG    1U"),
        QStringLiteral("#define USE_RTT_PRINTF  1U"),
        QStringLiteral("#define BUFFER_SIZE_UP  (%1)").arg(GetParamValue(QStringLiteral("ch0_len"))),
        QString(),
        QStringLiteral("/*用于控制上送RTT曲线数据*/"),
        QStringLiteral("#define USE_RTT_DATA    %1U").arg(dataOn),
        QString(),
        QStringLiteral("#if (PRINTF_DEBUG > 0U)"),
        QStringLiteral("  #if (USE_RTT_PRINTF > 0U)"),
        QStringLiteral("    #include \"SEGGER_RTT.h\""),
        QStringLiteral("    /*基于 SEGGER_RTT 不能输出浮点，中文，等一些特殊字符(优点速度快可在中断中调用)*/"),
        QStringLiteral("    #define   PRINTF_Dbg(...)     \\"),
        QStringLiteral("                    do{\\"),
        QStringLiteral("                        SEGGER_RTT_printf(0,\"file:%s,line:%d,\",__FILE__,__LINE__);\\"),
        QStringLiteral("                        SEGGER_RTT_printf(0,__VA_ARGS__);\\"),
        QStringLiteral("                      }while(0);"),
        QString(),
        QStringLiteral("    #define   PRINTF(...)     \\"),
        QStringLiteral("                      SEGGER_RTT_printf(0,__VA_ARGS__);"),
        QStringLiteral("  #else"),
        QStringLiteral("    /*使用串口格式化到 printf 输出*/"),
        QStringLiteral("    #define   PRINTF_Dbg(...)     \\"),
        QStringLiteral("                    do{\\"),
        QStringLiteral("                        printf(\"file:%s,line:%d,\",__FILE__,__LINE__);\\"),
        QStringLiteral("                        printf(__VA_ARGS__);\\"),
        QStringLiteral("                      }while(0);"),
        blanks22,
        QStringLiteral("    #define   PRINTF(...)     \\"),
        QStringLiteral("                      printf(__VA_ARGS__);"),
        QStringLiteral("  #endif"),
        blanks22,
        QStringLiteral("#else"),
        QStringLiteral("  #define  PRINTF_Dbg(...)"),
        QStringLiteral("  #define   PRINTF(...)"),
        QStringLiteral("#endif"),
        QString(),
        QStringLiteral("#if (USE_RTT_DATA > 0)"),
        QStringLiteral("    #define   WRITEF(...)     \\"),
        QStringLiteral("                      SEGGER_RTT_Write(1,__VA_ARGS__);"),
        QStringLiteral("#else"),
        QStringLiteral("    #define   WRITEF(...)"),
        QStringLiteral("#endif"),
    };
}

// Written whatever "ch1_ena" says: USE_RTT_DATA in rtt_debug.h switches it at compile time.
QStringList FormMidwareRtt::GenInitCode()
{
    // The buffer is static because RTT keeps its address and reads from it long after the set-up
    // call. In the skip mode a record that does not fit is dropped whole, so the program never
    // waits for the host to read.
    return {
        QStringLiteral("#if (USE_RTT_DATA > 0)"),
        QStringLiteral("    #define RTT_DATA_BUFFER_LEN\t") + GetParamValue(QStringLiteral("ch1_len")),
        QStringLiteral("    static uint8_t rttDataBuffer[RTT_DATA_BUFFER_LEN] = {0};"),
        QString(),
        QStringLiteral("    PRINTF(\"init rtt_data_buffer\\r\\n\");"),
        QStringLiteral("    SEGGER_RTT_ConfigUpBuffer(1, \"JSCope_") + GetParamValue(QStringLiteral("ch1_desc"))
            + QStringLiteral("\", rttDataBuffer, RTT_DATA_BUFFER_LEN, SEGGER_RTT_MODE_NO_BLOCK_SKIP);"),
        QStringLiteral("#endif"),
    };
}

QStringList FormMidwareRtt::GenExampleCode()
{
    const QStringList types = RecordFieldTypes(GetParamValue(QStringLiteral("ch1_desc")));
    QStringList lines;
    if (types.isEmpty())
        return lines;
    QStringList starts;
    // Start values lie 100 apart, 0, 100, 200 and so on, so that the fields do not all carry the
    // same value.
    for (int k = 0; k < types.size(); ++k)
        starts << QString::number(100 * k);

    lines << QStringLiteral("#if (USE_RTT_DATA > 0)");
    lines << QStringLiteral("    typedef struct _tagRttData");
    lines << QStringLiteral("    {");
    for (int k = 0; k < types.size(); ++k)
        lines << QStringLiteral("        %1 data%2;").arg(types.at(k), QString::number(k));
    lines << QStringLiteral("    } RttData;");
    lines << QString();
    // Static, so the values carry on from one pass to the next. Two fields start as {0, 100};
    // after one pass they are 10 and 110.
    lines << QStringLiteral("    static RttData rttData = {%1};").arg(starts.join(QStringLiteral(", ")));
    for (int k = 0; k < types.size(); ++k)
        lines << QStringLiteral("    rttData.data%1 += 10;").arg(k);
    lines << QString();
    // The wrap comes before the write, so a field that reaches 5000 is sent as 0: one that starts
    // at 0 gets there on its 500th pass. The single arg call fills both places, as QString
    // replaces every occurrence of the same marker.
    for (int k = 0; k < types.size(); ++k)
        lines << QStringLiteral("    if (rttData.data%1 >= 5000)  rttData.data%1 = 0;").arg(k);
    lines << QString();
    lines << QStringLiteral("    WRITEF(&rttData, sizeof(RttData));");
    lines << QStringLiteral("#endif");
    return lines;
}
