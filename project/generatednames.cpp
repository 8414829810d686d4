// The identifiers a project's generated sources already use, against which task and FIFO names
// are checked: the sources' own fixed names, the names made from the series' peripherals and
// middlewares, the C library's, and what the headers the sources include define or declare.

#include "project/configrules.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>

namespace {

// Names main.c, hardware_init.*, interrupt.c, FreeRTOSConfig.h and rtt_debug.h define, declare
// or use from the kernel beside what the included headers declare.
const char kGeneratedNames[] =
    "main Hardware_init SystemInit pvParameters "
    "Reset_Handler Default_Handler NMI_Handler HardFault_Handler MemManage_Handler BusFault_Handler "
    "UsageFault_Handler SVC_Handler DebugMon_Handler PendSV_Handler SysTick_Handler "
    "xPortSysTickHandler vPortSVCHandler xPortPendSVHandler HAL_CLK_GetMcuFreq "
    "xTaskCreate vTaskStartScheduler vTaskDelay xTaskGetSchedulerState TaskHandle_t TaskFunction_t "
    "UBaseType_t BaseType_t TickType_t StackType_t taskSCHEDULER_NOT_STARTED taskDISABLE_INTERRUPTS "
    "FREERTOS_CONFIG_H RTT_DEBUG_H_ PRINTF_DEBUG USE_RTT_PRINTF BUFFER_SIZE_UP USE_RTT_DATA PRINTF_Dbg PRINTF "
    "WRITEF RTT_DATA_BUFFER_LEN kfifo_init kfifo_put kfifo_get u8";

// What the C library declares for the toolchains' standard headers: a global function of one of
// these names would also replace the library's at link time.
const char kLibraryNames[] =
    "int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t int_least8_t int_least16_t "
    "int_least32_t int_least64_t uint_least8_t uint_least16_t uint_least32_t uint_least64_t int_fast8_t "
    "int_fast16_t int_fast32_t int_fast64_t uint_fast8_t uint_fast16_t uint_fast32_t uint_fast64_t intptr_t "
    "uintptr_t intmax_t uintmax_t size_t ssize_t ptrdiff_t wchar_t NULL offsetof bool true false "
    "INT8_MIN INT16_MIN INT32_MIN INT64_MIN INT8_MAX INT16_MAX INT32_MAX INT64_MAX UINT8_MAX UINT16_MAX "
    "UINT32_MAX UINT64_MAX INTPTR_MIN INTPTR_MAX UINTPTR_MAX INTMAX_MIN INTMAX_MAX UINTMAX_MAX SIZE_MAX "
    "PTRDIFF_MIN PTRDIFF_MAX INT8_C INT16_C INT32_C INT64_C UINT8_C UINT16_C UINT32_C UINT64_C "
    "va_list va_start va_arg va_end va_copy errno assert EOF FILE stdin stdout stderr "
    "memcpy memmove memset memcmp memchr strcpy strncpy strcat strncat strcmp strncmp strcoll strxfrm strchr "
    "strrchr strspn strcspn strpbrk strstr strtok strlen strerror "
    "printf fprintf sprintf snprintf vprintf vfprintf vsprintf vsnprintf scanf fscanf sscanf puts fputs gets "
    "fgets putchar getchar putc getc fputc fgetc ungetc fopen fclose fflush fread fwrite fseek ftell rewind "
    "remove rename perror "
    "malloc calloc realloc free abort exit atexit _Exit getenv system abs labs llabs div ldiv atoi atol atoll "
    "atof strtol strtoul strtoll strtoull strtod strtof rand srand qsort bsearch "
    "isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace isupper isxdigit "
    "tolower toupper "
    "sin cos tan asin acos atan atan2 sinh cosh tanh exp log log10 log2 pow sqrt cbrt ceil floor fabs fmod "
    "round trunc fmin fmax hypot "
    "setjmp longjmp jmp_buf signal raise time clock difftime mktime localtime gmtime strftime";

// Splits on single spaces only. A list written as several adjacent literals therefore needs the
// space at the end of each one: without it the last word of one line and the first of the next
// would join into a single name, and neither would be reserved.
QSet<QString> Words(const char *text)
{
    QSet<QString> set;
    for (const QString &word : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(word);
    return set;
}

bool IsIdentifierStart(QChar c)
{
    return c == QLatin1Char('_') || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsIdentifierChar(QChar c)
{
    return IsIdentifierStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The text with comments removed and string and character literals each replaced by one '"',
// line breaks kept, so preprocessor lines stay lines.
QString WithoutCommentsAndLiterals(const QString &text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(text.at(i) == QLatin1Char('*') && i + 1 < n && text.at(i + 1) == QLatin1Char('/'))) {
                if (text.at(i) == QLatin1Char('\n'))
                    out += QLatin1Char('\n');
                ++i;
            }
            i += 2;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < n && text.at(i) != c && text.at(i) != QLatin1Char('\n')) {
                if (text.at(i) == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            ++i;
            out += QLatin1Char('"');
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Words, keywords included, come with identifier set; anything else is a single character, with
// one '"' for a whole literal. Numbers leave no token.
struct Token
{
    QString text;
    bool identifier = false;
};

// Declarations at file scope from the tokens of the code (preprocessor lines taken out).
void CollectDeclarations(const QList<Token> &tokens, QSet<QString> &names)
{
    // Words that are never collected. Without them the void of void (*Name)(int) would be taken
    // for a name, since an opening parenthesis follows it.
    static const QSet<QString> keywords = Words(
        "auto break case char const continue default do double else enum extern float for goto if inline int long "
        "register restrict return short signed sizeof static struct switch typedef union unsigned void volatile while "
        "_Bool _Complex _Noreturn");
    // Block hides the plain names inside it, which covers function bodies, struct members and
    // braced initialisers. Enum yields its enumerators even when it lies within a struct, where C
    // lets them out as well. Transparent still counts as file scope.
    enum class Brace { Block, Enum, Transparent };
    QList<Brace> braces;
    int parens = 0;
    bool enumPending = false;
    const auto text = [&tokens](int i) { return i >= 0 && i < tokens.size() ? tokens.at(i).text : QString(); };
    const auto fileScope = [&braces]() { return !braces.contains(Brace::Block) && !braces.contains(Brace::Enum); };

    for (int i = 0; i < tokens.size(); ++i) {
        const QString &t = tokens.at(i).text;
        if (t == QLatin1String("{")) {
            // extern "C" { ... } wraps declarations without making a scope.
            const bool externC = text(i - 1) == QLatin1String("\"") && text(i - 2) == QLatin1String("extern");
            braces.append(enumPending ? Brace::Enum : externC ? Brace::Transparent : Brace::Block);
            enumPending = false;
        } else if (t == QLatin1String("}")) {
            // Both branches of an #if are read, so braces need not balance; a surplus closing one
            // is ignored.
            if (!braces.isEmpty())
                braces.removeLast();
        } else if (t == QLatin1String("(")) {
            ++parens;
        } else if (t == QLatin1String(")")) {
            parens = qMax(0, parens - 1);
        } else if (t == QLatin1String(";")) {
            // enum Color c; has no body, so the wait for one ends here. Otherwise the brace of a
            // later struct would be taken for an enum's.
            enumPending = false;
            // At file scope a semicolon ends the declaration, so a count left over from unbalanced
            // parentheses cannot hide the declarations that follow. The semicolons of for (;;)
            // inside a body do not reset it.
            if (fileScope())
                parens = 0;
        } else if (tokens.at(i).identifier) {
            // Comes before the keyword skip, since enum is itself a keyword and would go unnoticed
            // after it.
            if (t == QLatin1String("enum"))
                enumPending = true;
            if (keywords.contains(t))
                continue;
            const QString before = text(i - 1);
            const QString after = text(i + 1);
            // A tag names nothing a task or FIFO could clash with.
            if (before == QLatin1String("struct") || before == QLatin1String("union") || before == QLatin1String("enum"))
                continue;
            // enum { A, B = F(1, C) } gives A and B: each follows a brace or comma outside
            // parentheses, while C sits at depth 1. Only the innermost brace is looked at, so this
            // test has to come before the file-scope ones.
            if (!braces.isEmpty() && braces.last() == Brace::Enum) {
                if (parens == 0 && (before == QLatin1String("{") || before == QLatin1String(",")))
                    names.insert(t);
            } else if (fileScope() && parens == 0) {
                // The following token decides. In uint32_t count[4], *next; the type is followed
                // by a name and left out, while count and next are taken. In void Start(int mode);
                // only Start is, as mode sits at depth 1. A macro used like a call at file scope
                // is taken too.
                if (after == QLatin1String("(") || after == QLatin1String(";") || after == QLatin1String("[")
                    || after == QLatin1String("=") || after == QLatin1String(","))
                    names.insert(t);
            } else if (fileScope() && parens == 1 && before == QLatin1String("*") && text(i - 2) == QLatin1String("(")
                       && after == QLatin1String(")")) {
                // typedef void (*Name)(...); and pointers to functions.
                names.insert(t);
            }
        }
    }
}

// The folder names are appended to the template path directly, so that path must already end in a
// separator. An empty middlewares path is skipped by HeadersBelow.
QStringList HeaderDirs(const MCUModel *mcu)
{
    const QString templates = mcu->GetTemplateDirPath();
    return {templates + QStringLiteral("Include/"), templates + mcu->GetPeriphDriverName() + QLatin1Char('/'),
            mcu->GetMiddlewaresDirPath()};
}

// Headers in subfolders count too, whether or not a generated source includes them. A file that
// cannot be opened adds nothing, and a name found in several headers is held once.
QSet<QString> HeadersBelow(const QStringList &dirs)
{
    QSet<QString> names;
    for (const QString &dir : dirs) {
        if (dir.isEmpty())
            continue;
        QDirIterator it(dir, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                names.unite(ConfigRules::HeaderIdentifiers(QString::fromUtf8(file.readAll())));
        }
    }
    return names;
}

} // namespace

namespace ConfigRules {

// Macro names go straight into the set while the lines are read; the other lines become tokens for
// CollectDeclarations. Conditions are not evaluated, so names from both sides of an #if are
// reported, and #include is not followed.
QSet<QString> HeaderIdentifiers(const QString &text)
{
    QSet<QString> names;
    QList<Token> tokens;
    // Comments must go first: a line inside a block comment that begins with # would otherwise
    // pass for a directive.
    const QStringList lines = WithoutCommentsAndLiterals(text).split(QLatin1Char('\n'));
    bool continued = false;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        // The further lines of a multi-line macro belong to the directive, so calls and braces in
        // its body never reach the tokens.
        const bool directive = continued || trimmed.startsWith(QLatin1Char('#'));
        if (directive) {
            if (!continued) {
                const QString rest = trimmed.mid(1).trimmed();
                // The character after define is checked, so a longer word that merely begins with
                // it is not accepted. # define MAX(a, b) gives MAX, as the name stops at the
                // parenthesis.
                if (rest.startsWith(QLatin1String("define")) && rest.size() > 6 && !IsIdentifierChar(rest.at(6))) {
                    const QString body = rest.mid(6).trimmed();
                    int end = 0;
                    while (end < body.size() && IsIdentifierChar(body.at(end)))
                        ++end;
                    if (end > 0 && IsIdentifierStart(body.at(0)))
                        names.insert(body.left(end));
                }
            }
            continued = trimmed.endsWith(QLatin1Char('\\'));
            continue;
        }
        for (int i = 0; i < line.size();) {
            const QChar c = line.at(i);
            if (IsIdentifierStart(c)) {
                int end = i;
                while (end < line.size() && IsIdentifierChar(line.at(end)))
                    ++end;
                tokens.append({line.mid(i, end - i), true});
                i = end;
            } else if (c.isDigit()) {
                while (i < line.size() && (IsIdentifierChar(line.at(i)) || line.at(i) == QLatin1Char('.')))
                    ++i;
            } else if (c.isSpace()) {
                ++i;
            } else {
                tokens.append({QString(c), false});
                ++i;
            }
        }
    }
    CollectDeclarations(tokens, names);
    return names;
}

// Builds the set in layers: fixed names, then those formed from the chip's series, then those of
// the headers. Without a chip only the fixed names are returned.
NameScope NameScopeOf(const MCUModel *mcu)
{
    NameScope scope;
    scope.taken = Words(kGeneratedNames);
    scope.taken.unite(Words(kLibraryNames));
    if (!mcu)
        return scope;
    if (const SeriesModel *series = mcu->series) {
        // All peripherals of the series count, not just those a project uses. A desc of X reserves
        // X_init, X_example and X_irq_example.
        for (const PeriphModel &periph : series->periphs) {
            for (const char *suffix : {"_init", "_example", "_irq_example"})
                scope.taken.insert(periph.desc + QLatin1String(suffix));
            if (!periph.irqFunction.isEmpty())
                scope.taken.insert(periph.irqFunction);
        }
        for (const MidwareModel &midware : series->midwares) {
            scope.taken.insert(midware.name + QStringLiteral("_init"));
            scope.taken.insert(midware.name + QStringLiteral("_example"));
        }
    }
    // The shipped folders do not change while the program runs; a database swapped for the
    // maker's packages lives in other folders and is read anew.
    static QHash<QString, QSet<QString>> headerNames;
    const QStringList dirs = HeaderDirs(mcu);
    const QString key = dirs.join(QLatin1Char('\n'));
    auto cached = headerNames.constFind(key);
    // The headers are scanned once per list of folders and the result is kept for the rest of the
    // run, even an empty one: headers added to a folder after the first call are not seen.
    if (cached == headerNames.constEnd())
        cached = headerNames.insert(key, HeadersBelow(dirs));
    scope.taken.unite(*cached);
    return scope;
}

} // namespace ConfigRules
