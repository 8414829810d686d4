// The HAL API summary: an index of the driver library's C interface for one MCU, read line by
// line from the driver's headers, with the interrupt pattern of the generated projects.

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "mcp/textcodec.h"

#include "chipmodel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Builds a JSON index of the functions and macros that the C headers of one MCU's driver library
// declare. HandleGetHalApiSummary picks the MCU, finds its header directories and hands each
// header to IndexHeaderApis, which asks DeclaredName for the name on each line and filters it by
// module and keyword. One ApiIndex goes through all those calls and carries the filters in and the
// matches and their count out. Nothing is parsed as C: a function is found when its name, the
// first parenthesis and a semicolon stand on one line.
const QString kIrqNote =
    QStringLiteral("中断三段式：声明在此头文件 / 用户回调在 Source/interrupt.c / 分发在闭源 vez_irezed_oze.div");
const int kDefaultLimit = 200;
// Longest declaration text an entry carries, in characters; a longer line is cut there.
const int kDeclarationLength = 200;

// What one call collects over all its headers; the limit is shared by them.
struct ApiIndex
{
    // Looked for anywhere in the declared name, ignoring case; empty lets all names through.
    QString keyword;
    QString module;
    int limit = kDefaultLimit;
    QJsonArray apis;
    // Counts the matches past the limit too, so a total above the size of apis tells the client
    // that entries were left out.
    int total = 0;
};

// Case-insensitive, and tolerant of a prefix either way or a series-qualified name
// ("TIM" finds TIMER, "ZQV3M84X_GPIO" finds GPIO).
bool ModuleMatches(const QString &module, const QString &filter)
{
    // Tested before the empty module below, so without a filter a header with no module name is
    // still indexed.
    if (filter.isEmpty())
        return true;
    const QString m = module.toUpper();
    const QString f = filter.toUpper();
    // Any text starts with the empty one, so without this test an empty module would match every
    // filter.
    if (m.isEmpty())
        return false;
    // A suffix counts only after an underscore: "PIO" does not find "GPIO", though "GPI" does as a
    // prefix.
    return m == f || m.startsWith(f) || f.startsWith(m) || m.endsWith(QLatin1Char('_') + f)
           || f.endsWith(QLatin1Char('_') + m);
}

bool IsNameChar(QChar c)
{
    // isLetter and isDigit also accept characters outside ASCII, which the macro pattern in
    // DeclaredName does not.
    return c.isLetter() || c.isDigit() || c == QLatin1Char('_');
}

// The name a trimmed line declares: a function-like macro, or the identifier right before the
// first "(" of a line with a ";". Empty when the line declares nothing.
QString DeclaredName(const QString &t, QString *kind)
{
    static const QRegularExpression macro(QStringLiteral("^#define\\s+([A-Za-z_]\\w*)\\s*\\("));
    // A define is settled here either way; one that does not match must not reach the function
    // test below.
    if (t.startsWith(QLatin1String("#define"))) {
        const QRegularExpressionMatch match = macro.match(t);
        if (!match.hasMatch())
            return QString();
        *kind = QStringLiteral("macro");
        return match.captured(1);
    }
    if (!t.contains(QLatin1Char(';')) || !t.contains(QLatin1Char('(')) || t.startsWith(QLatin1String("//"))
        || t.startsWith(QLatin1String("/*")))
        return QString();
    const int paren = t.indexOf(QLatin1Char('('));
    // Walks back from the parenthesis over name characters. In "void HAL_GPIO_Init(int a);" paren
    // is 18 and start stops at 5, which gives the 13 characters of HAL_GPIO_Init. With a blank
    // before the parenthesis, as in "void (*cb)(int);", start stays at paren and the name is
    // empty, so the caller skips the line.
    int start = paren;
    while (start > 0 && IsNameChar(t.at(start - 1)))
        --start;
    *kind = QStringLiteral("func");
    return t.mid(start, paren - start);
}

// File name without ".h" and the maker's and series' prefixes, upper case.
QString DefaultModule(const QString &fileName)
{
    // Applied in this order: hal_zadudi_ has to go before hal_, which would otherwise leave
    // "zadudi_" in the module. The last pattern is greedy and cuts up to the last underscore.
    // "hal_zadudi_gpio.h" becomes GPIO, "zqv3m84x_adc.h" becomes ADC.
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("\\.h$"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^hal_zadudi_"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^hal_"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^zqv\\d+m\\w*_"), QRegularExpression::CaseInsensitiveOption),
    };
    QString module = fileName;
    for (const QRegularExpression &pattern : patterns)
        module.remove(pattern);
    return module.toUpper();
}

// Adds to index instead of returning a list, so limit and total run on from one header to the
// next. A header that cannot be opened adds nothing and raises no error.
void IndexHeaderApis(const QFileInfo &header, const QString &defaultModule, const QString &source, ApiIndex &index)
{
    static const QRegularExpression halModule(QStringLiteral("^HAL_([A-Za-z0-9]+)_"));
    const QString fileName = header.fileName();
    const bool irqHeader = fileName.contains(QLatin1String("irq"), Qt::CaseInsensitive);
    QFile file(header.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = DecodeText(file.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Takes off the indentation, since DeclaredName tests the start of the line, and any
        // carriage return left by the split.
        const QString t = line.trimmed();
        QString kind;
        const QString name = DeclaredName(t, &kind);
        // Code inside a header has lines like "while(busy);", where the word before the
        // parenthesis is a keyword.
        if (name.isEmpty() || name == QLatin1String("if") || name == QLatin1String("for") || name == QLatin1String("while")
            || name == QLatin1String("switch") || name == QLatin1String("return"))
            continue;
        QString module = defaultModule;
        // The interrupt header serves every module; its functions say which by their prefix.
        if (irqHeader) {
            const QRegularExpressionMatch match = halModule.match(name);
            // HAL_TIM_IRQHandler is filed under TIM; a name without that pattern keeps the
            // header's own module.
            if (match.hasMatch())
                module = match.captured(1).toUpper();
        }
        if (!ModuleMatches(module, index.module))
            continue;
        if (!index.keyword.isEmpty() && !name.contains(index.keyword, Qt::CaseInsensitive))
            continue;
        ++index.total;
        // Goes on instead of stopping, because the remaining matches still have to be counted.
        if (index.apis.size() >= index.limit)
            continue;
        index.apis.append(QJsonObject{{QStringLiteral("name"), name},
                                      {QStringLiteral("kind"), kind},
                                      {QStringLiteral("module"), module},
                                      {QStringLiteral("header"), fileName},
                                      {QStringLiteral("source"), source},
                                      {QStringLiteral("declaration"), t.left(kDeclarationLength)},
                                      {QStringLiteral("notes"), irqHeader ? kIrqNote : QString()}});
    }
}

} // namespace

QJsonObject McpConfig::HandleGetHalApiSummary(const QJsonValue &id, const QJsonObject &args)
{
    const QString seriesName = TextArg(args, "seriesName").trimmed();
    const MCUModel *mcu = nullptr;
    // With a seriesName no project need be open; without one the MCU of the open project is used.
    if (!seriesName.isEmpty()) {
        const SeriesModel *series = g_mainWindow ? g_mainWindow->FindSeries(seriesName) : nullptr;
        if (!series)
            return MakeErrorResponse(id, -32602, QStringLiteral("Series not found: %1").arg(seriesName));
        if (series->mcus.isEmpty())
            return MakeErrorResponse(id, -32602, QStringLiteral("Series has no MCUs: %1").arg(seriesName));
        // The first MCU stands for the whole series; the test above keeps first() off an empty
        // list.
        mcu = series->mcus.first();
    } else {
        mcu = g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
        if (!mcu)
            return MakeErrorResponse(id, -32000, QStringLiteral("NO_PROJECT: no project loaded and seriesName not provided"));
    }

    const QString base = mcu->GetTemplateDirPath() + mcu->GetPeriphDriverName() + QLatin1Char('/');
    QStringList headerDirs;
    QStringList sources;
    // headerDirs and sources grow together, so one index fits both. The hal directory is tried
    // first and its entries therefore use up the limit first.
    for (const char *sub : {"hal/include/", "include/"}) {
        if (!QFileInfo(base + QLatin1String(sub)).isDir())
            continue;
        headerDirs << base + QLatin1String(sub);
        sources << (QLatin1String(sub).startsWith(QLatin1String("hal")) ? QStringLiteral("hal") : QStringLiteral("register"));
    }
    if (headerDirs.isEmpty())
        return MakeErrorResponse(id, -32000, QStringLiteral("HAL include dir not found: %1 (neither hal/include/ nor include/)").arg(base));

    ApiIndex index;
    index.module = TextArg(args, "module").trimmed();
    index.keyword = TextArg(args, "keyword").trimmed();
    index.limit = IntArg(args, "limit", kDefaultLimit);
    // Zero or a negative limit means the default, not an empty answer.
    if (index.limit < 1)
        index.limit = kDefaultLimit;

    QString irqHeader;
    for (int i = 0; i < headerDirs.size(); ++i) {
        // Sorted by name, so the same headers give the same entries when the limit cuts the list.
        const QFileInfoList headers = QDir(headerDirs.at(i)).entryInfoList({QStringLiteral("*.h")},
                                                                           QDir::Files | QDir::CaseSensitive, QDir::Name);
        for (const QFileInfo &header : headers) {
            const QString fileName = header.fileName();
            // The first "irqfun" header wins; a plain "irq" header only while none is chosen.
            if (fileName.contains(QLatin1String("irqfun"), Qt::CaseInsensitive)) {
                if (!irqHeader.contains(QLatin1String("irqfun"), Qt::CaseInsensitive))
                    irqHeader = fileName;
            } else if (fileName.contains(QLatin1String("irq"), Qt::CaseInsensitive) && irqHeader.isEmpty()) {
                irqHeader = fileName;
            }
            IndexHeaderApis(header, DefaultModule(fileName), sources.at(i), index);
        }
    }

    // When no header name contains "irq", a fixed name fills "declare".
    const QJsonObject isrPattern{
        {QStringLiteral("declare"), irqHeader.isEmpty() ? QStringLiteral("hal_zadudi_irqfun.h") : irqHeader},
        {QStringLiteral("callback"), QStringLiteral("Source/interrupt.c")},
        {QStringLiteral("dispatch"), QStringLiteral("vez_irezed_oze.div (closed source)")}};
    const QJsonObject result{{QStringLiteral("headerDir"), headerDirs.first()},
                             {QStringLiteral("headerDirs"), QJsonArray::fromStringList(headerDirs)},
                             {QStringLiteral("total"), index.total},
                             {QStringLiteral("returned"), index.apis.size()},
                             {QStringLiteral("apis"), index.apis},
                             {QStringLiteral("isrPattern"), isrPattern}};
    return MakeTextResult(id, JsonObjectToText(result));
}
