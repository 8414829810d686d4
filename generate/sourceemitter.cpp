/*
 * Builds the text of a project's generated C sources and headers and hands it, file by file, to
 * GeneratedFile::Write. Each file function fills a GenFile with fixed lines, lines from the pages
 * and the user blocks of its UserCodeFile, then returns Finish, which decides whether the old file
 * is replaced. The store must have loaded the old file's blocks first, since a block it does not
 * know comes out as an empty default. Pages, examples and watchdog state arrive through
 * EmitContext, while the RTT, FIFO, RTOS and platform switches are globals read directly; all of
 * them have to stay unchanged across the files of one run.
 */
#include "generate/sourceemitter.h"

#include "pages/framework/genflags.h"
#include "generate/generatedfile.h"
#include "generate/midwarelines.h"
#include "generate/usercode.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "project/records.h"

#include <QBuffer>
#include <QDebug>

namespace SourceEmitter {

const char EndBanner[] = "/******************** Pinwright generated file: END OF FILE *********************/";

// The line must not bring a line end of its own, as CRLF is added whatever it ends in. An empty
// string gives a bare CRLF, while a string of four blanks is written as those blanks plus CRLF.
void WriteLine(QIODevice *device, const QString &line)
{
    if (!line.isEmpty())
        device->write(line.toUtf8());
    device->write("\r\n");
}

void WriteLines(QIODevice *device, const QStringList &lines)
{
    for (const QString &line : lines)
        WriteLine(device, line);
}

} // namespace SourceEmitter

namespace {

using SourceEmitter::EndBanner;

// One generated file: assembled in memory, then put in place of the old one in a single step,
// so a failed write never leaves a cut-off file whose user code was held only in memory.
class GenFile
{
public:
    // Holds only a reference, so the store has to outlive this object. The buffer must be open
    // before the first write, or QIODevice refuses the data.
    explicit GenFile(UserCodeFile &store) : m_store(store) { m_buffer.open(QIODevice::WriteOnly); }

    GenFile &operator<<(const QString &line)
    {
        SourceEmitter::WriteLine(&m_buffer, line);
        return *this;
    }
    // An empty list adds nothing, not even a blank line, so a page's lines can be passed on
    // untested.
    GenFile &operator<<(const QStringList &lines)
    {
        SourceEmitter::WriteLines(&m_buffer, lines);
        return *this;
    }
    void Empty() { SourceEmitter::WriteLine(&m_buffer, QString()); }
    // Goes through the store, which also marks the name as still in use. Kept lines bring their
    // old line ends along, so the buffer need not be CRLF throughout.
    void Block(const QString &name, int indent) { m_store.WriteBlock(name, &m_buffer, indent); }

    // User code the new version no longer carries is backed up before the old file goes.
    GeneratedFile::Outcome Finish(QString *error)
    {
        // Has to come after the last Block or BlockLines call, because a block not asked for by
        // now counts as dropped. If its backup fails, the method returns before Write and the old
        // file stays.
        if (!m_store.KeepDroppedBlocks(error))
            return GeneratedFile::Outcome::Failed;
        return GeneratedFile::Write(m_store.FilePath(), m_buffer.data(), error);
    }

private:
    UserCodeFile &m_store;
    QBuffer m_buffer;
};

QString Pad(int blanks)
{
    return QString(blanks, QLatin1Char(' '));
}

// Head, braces and the two user blocks around a page's body lines.
void WriteInitFunction(GenFile &out, const QString &name, const QString &head, const QStringList &body)
{
    out << head << QStringLiteral("{");
    // The block name is the key under which user code is found again: a function UART0_init gets
    // UART0_init_0 before its body and UART0_init_1 after it. If the function is renamed, filled
    // blocks under the old names are no longer asked for and end up in the backup.
    out.Block(name + QStringLiteral("_0"), 4);
    out.Empty();
    // Without this test a page that gives no lines would leave two blank lines between the blocks
    // instead of one.
    if (!body.isEmpty()) {
        out << body;
        out.Empty();
    }
    out.Block(name + QStringLiteral("_1"), 4);
    out << QStringLiteral("}");
    out.Empty();
}

// Does not test the body as the init variant does, since ExampleSource calls it only with lines in
// hand. The same _0 and _1 endings cause no clash, as these blocks belong to another file.
void WriteExampleFunction(GenFile &out, const QString &name, const QString &head, const QStringList &body)
{
    out << head << QStringLiteral("{");
    out.Block(name + QStringLiteral("_0"), 4);
    out << body;
    out.Empty();
    out.Block(name + QStringLiteral("_1"), 4);
    out << QStringLiteral("}");
    out.Empty();
}

QString Include(const char *header)
{
    return QStringLiteral("#include \"%1\"").arg(QLatin1String(header));
}

} // namespace

// A null pin page gives two empty lists, and the emitters then write their fixed lines without any
// page's. The lists hold plain pointers that GenPages does not delete, so the pages must live
// until the last file is written.
GenPages GenPages::FromPinPage(FormGPIO *pinPage)
{
    GenPages pages;
    if (pinPage) {
        pages.periphs = pinPage->GetPeriphForms();
        pages.midwares = pinPage->GetMidwareForms();
    }
    return pages;
}

EmitContext EmitContext::Of(FormGPIO *pinPage, const ProjectSnapshot &snapshot, const GenSettings &settings)
{
    EmitContext context;
    context.pages = GenPages::FromPinPage(pinPage);
    context.genExample = settings.genExample;
    // Comes from the snapshot rather than the page list, so a page changed after the snapshot was
    // taken does not alter the main loop through this flag.
    context.feedWatchdog = snapshot.IsPeriphTypeEnabled(QStringLiteral("IWDG"));
    return context;
}

// The name is compared exactly, case included, and the first match in page order wins. Disabled
// pages are found too, so a caller that cares has to test enabled itself.
FormMidware *GenPages::FindMidware(const QString &name) const
{
    for (FormMidware *page : midwares) {
        if (page->midware.name == name)
            return page;
    }
    return nullptr;
}

namespace SourceEmitter {

// Returns lines instead of writing them, which is why the user blocks come through BlockLines
// without line ends; WriteLine adds CRLF later. Asking for the blocks marks them as used, so the
// result must really go into the file of the same store.
QStringList BuildHardwareInitBody(UserCodeFile &store, const EmitContext &context)
{
    QStringList lines{QStringLiteral("void Hardware_init(void)"), QStringLiteral("{")};
    lines << store.BlockLines(QStringLiteral("Hardware_init_0"), 4);
    // The watchdog is switched off and CLK_init called ahead of every page's function, so no
    // peripheral is set up before the clock. Both calls are written whatever pages are enabled.
    lines << Pad(4) << QStringLiteral("    HAL_IWDG_Disable(HAL_IWDG_0);") << QStringLiteral("    CLK_init();")
          << QString();
    // CLK_init is skipped because the fixed lines above already call it. With three enabled pages,
    // named CLK_init, UART0_init and one without a name, the loop adds just the call of
    // UART0_init.
    for (FormPeriph *page : context.pages.periphs) {
        const QString name = page->InitFuncName();
        if (page->enabled && !name.isEmpty() && name != QLatin1String("CLK_init"))
            lines << QStringLiteral("    %1();").arg(name);
    }
    lines << Pad(4);
    lines << store.BlockLines(QStringLiteral("Hardware_init_1"), 4);
    lines << QStringLiteral("}");
    return lines;
}

QStringList BuildSystemInitBody(UserCodeFile &store)
{
    QStringList lines{QStringLiteral("void SystemInit(void)"), QStringLiteral("{")};
    lines << store.BlockLines(QStringLiteral("SystemInit_0"), 4);
    lines << Pad(4) << QStringLiteral("    HAL_INIT_SysInit();") << Pad(4);
    lines << store.BlockLines(QStringLiteral("SystemInit_1"), 4);
    lines << QStringLiteral("}");
    return lines;
}

// Prototypes here and definitions in HardwareInitSource both use InitFuncHead, so they agree as
// long as a page gives the same head each time it is asked.
GeneratedFile::Outcome HardwareInitHeader(UserCodeFile &store, const EmitContext &context, QString *error)
{
    GenFile out(store);
    out << QStringLiteral("// header file: hardware_init.h") << QStringLiteral("#ifndef _HARDWAREINIT_H")
        << QStringLiteral("#define _HARDWAREINIT_H");
    out.Empty();
    out << Include("hal_zadudi.h");
    out.Empty();
    // Block names need to be unique within one file only; Includes occurs in the others too, each
    // with its own store. Changing such a name cuts existing projects off from the code kept under
    // it.
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out << QStringLiteral("void Hardware_init(void);");
    for (FormPeriph *page : context.pages.periphs) {
        if (page->enabled && !page->InitFuncHead().isEmpty())
            out << page->InitFuncHead() + QLatin1Char(';');
    }
    out.Empty();
    out.Block(QStringLiteral("Periphs"), 0);
    out.Empty();
    out.Empty();
    out.Block(QStringLiteral("GPIOs"), 0);
    out.Empty();
    for (FormMidware *page : context.pages.midwares) {
        if (page->enabled && !page->InitFuncHead().isEmpty())
            out << page->InitFuncHead() + QLatin1Char(';');
    }
    out.Empty();
    out.Block(QStringLiteral("Midwares"), 0);
    out.Empty();
    out << QStringLiteral("#endif");
    out.Empty();
    out << QString::fromLatin1(EndBanner);
    return out.Finish(error);
}

GeneratedFile::Outcome HardwareInitSource(UserCodeFile &store, const EmitContext &context, QString *error)
{
    GenFile out(store);
    out << QStringLiteral("// src file: hardware_init.c") << Include("hardware_init.h");
    if (g_rttEnabled)
        out << Include("rtt_debug.h");
    if (g_kfifoEnabled)
        out << Include("kfifo.h");
    // The platform's configuration macros the pages' init code uses; the header sits in the
    // project folder, one above this file, whatever include paths the IDE has.
    if (g_platformEnabled)
        out << Include("../ZQVconfig_interface.h");
    out.Empty();
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    out.Empty();
    // Hardware_init calls functions defined further down, which works because hardware_init.h
    // declares them.
    out << BuildHardwareInitBody(store, context);
    out.Empty();
    out << BuildSystemInitBody(store);
    out.Empty();
    for (FormPeriph *page : context.pages.periphs) {
        if (page->enabled)
            WriteInitFunction(out, page->InitFuncName(), page->InitFuncHead(), page->GenInitCode());
    }
    // The middleware functions are defined here but called from main, after Hardware_init has
    // returned.
    for (FormMidware *page : context.pages.midwares) {
        if (page->enabled && !page->InitFuncName().isEmpty())
            WriteInitFunction(out, page->InitFuncName(), page->InitFuncHead(), page->GenInitCode());
    }
    out.Block(QStringLiteral("Hardware_init_tail"), 0);
    out.Empty();
    out << QString::fromLatin1(EndBanner);
    return out.Finish(error);
}

GeneratedFile::Outcome ExampleHeader(UserCodeFile &store, const EmitContext &context, QString *error)
{
    GenFile out(store);
    out << QStringLiteral("// header file: example.h") << QStringLiteral("#ifndef _EXAMPLE_H")
        << QStringLiteral("#define _EXAMPLE_H");
    out.Empty();
    out << Include("hal_zadudi.h");
    out.Empty();
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    // Pages without example lines get no prototype, matching the test ExampleSource makes before
    // writing a body. GenExampleCode is asked again for the header, the source and the main loop,
    // so it has to answer alike throughout a run, or main could call a function that was not
    // written.
    for (FormPeriph *page : context.pages.periphs) {
        if (page->enabled && !page->GenExampleCode().isEmpty() && !page->ExampleFuncHead().isEmpty())
            out << page->ExampleFuncHead() + QLatin1Char(';');
    }
    out.Empty();
    for (FormMidware *page : context.pages.midwares) {
        if (page->enabled && !page->GenExampleCode().isEmpty() && !page->ExampleFuncHead().isEmpty())
            out << page->ExampleFuncHead() + QLatin1Char(';');
    }
    out.Empty();
    // Declared here because the handlers in InterruptSource call these functions and see them
    // through example.h.
    for (FormPeriph *page : context.pages.periphs) {
        if (page->enabled && !page->IrqExampleBody().isEmpty() && !page->IrqExampleHead().isEmpty())
            out << page->IrqExampleHead() + QLatin1Char(';');
    }
    out.Empty();
    out.Block(QStringLiteral("Periphs"), 0);
    out.Empty();
    out << QStringLiteral("#endif");
    out.Empty();
    out << QString::fromLatin1(EndBanner);
    return out.Finish(error);
}

GeneratedFile::Outcome ExampleSource(UserCodeFile &store, const EmitContext &context, QString *error)
{
    GenFile out(store);
    out << QStringLiteral("// src file: example.c") << Include("example.h");
    if (g_rttEnabled)
        out << Include("rtt_debug.h");
    if (g_kfifoEnabled)
        out << Include("kfifo.h");
    out << Include("softdelay.h");
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    out.Empty();
    for (FormPeriph *page : context.pages.periphs) {
        if (!page->enabled)
            continue;
        // Fetched once, so that the test and the written text come from the same answer.
        const QStringList body = page->GenExampleCode();
        if (!body.isEmpty())
            WriteExampleFunction(out, page->ExampleFuncName(), page->ExampleFuncHead(), body);
    }
    for (FormPeriph *page : context.pages.periphs) {
        if (!page->enabled)
            continue;
        const QStringList body = page->IrqExampleBody();
        if (!body.isEmpty())
            WriteExampleFunction(out, page->IrqExampleName(), page->IrqExampleHead(), body);
    }
    for (FormMidware *page : context.pages.midwares) {
        if (!page->enabled)
            continue;
        const QStringList body = page->GenExampleCode();
        if (!body.isEmpty())
            WriteExampleFunction(out, page->ExampleFuncName(), page->ExampleFuncHead(), body);
    }
    out << QString::fromLatin1(EndBanner);
    return out.Finish(error);
}

GeneratedFile::Outcome InterruptSource(UserCodeFile &store, const EmitContext &context, QString *error)
{
    GenFile out(store);
    out << Include("hal_zadudi.h");
    if (context.genExample)
        out << Include("example.h");
    if (g_rtosEnabled)
        out << Include("FreeRTOS.h") << Include("task.h");
    out.Empty();
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    if (g_rtosEnabled)
        out << MidwareLines::SysTickHandler(context.pages);
    // Pages may share an interrupt handler, and C allows one definition of it, so the first page
    // in order writes it and later ones are passed over. The handler's name is also the block's
    // name; written twice, the same user code would stand in both copies.
    QStringList written;
    for (FormPeriph *page : context.pages.periphs) {
        // The enabled flag is not tested here: a disabled page that gives a head and a name still
        // gets its handler, and user code in that block keeps its place. Only the example call
        // depends on enabled.
        const QString head = page->IrqFuncHead();
        const QString name = page->IrqFuncName();
        if (head.isEmpty() || name.isEmpty() || written.contains(name))
            continue;
        out.Empty();
        out << head << QStringLiteral("{");
        if (context.genExample && page->enabled && !page->IrqExampleName().isEmpty())
            out << QStringLiteral("    %1();").arg(page->IrqExampleName());
        out.Block(name, 4);
        out << QStringLiteral("}");
        written << name;
    }
    return out.Finish(error);
}

// The eight blanks of indent suit both places that use these lines, the while loop in main and the
// first RTOS task. With examples off, an active watchdog and neither platform nor RTOS, the result
// is two lines, the watchdog feed and SoftDelaymS(50). With examples off and the platform on, it
// is empty.
QStringList BuildMainLoopBody(const EmitContext &context)
{
    QStringList lines;
    if (context.genExample) {
        for (FormMidware *page : context.pages.midwares) {
            if (page->enabled && !page->GenExampleCode().isEmpty())
                lines << Pad(8) + page->ExampleFuncName() + QStringLiteral("();");
        }
        for (FormPeriph *page : context.pages.periphs) {
            if (page->enabled && !page->GenExampleCode().isEmpty())
                lines << Pad(8) + page->ExampleFuncName() + QStringLiteral("();");
        }
        lines << QString();
    }
    if (!g_platformEnabled) {
        if (context.feedWatchdog)
            lines << QStringLiteral("        HAL_IWDG_Feed(HAL_IWDG_0);");
        // Under the RTOS the pause is vTaskDelay, which blocks the calling task so that
        // lower-priority ones get the processor.
        lines << (g_rtosEnabled ? QStringLiteral("        vTaskDelay(50);") : QStringLiteral("        SoftDelaymS(50);"));
    }
    return lines;
}

GeneratedFile::Outcome MainSource(UserCodeFile &store, const EmitContext &context, QString *error)
{
    GenFile out(store);
    out << QStringLiteral("// src file: main.c") << Include("hardware_init.h") << Include("softdelay.h");
    if (g_rttEnabled)
        out << Include("rtt_debug.h");
    if (g_kfifoEnabled)
        out << Include("kfifo.h");
    if (g_rtosEnabled)
        out << Include("FreeRTOS.h") << Include("task.h");
    if (context.genExample)
        out << Include("example.h");
    out.Empty();
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    if (g_kfifoEnabled)
        out << MidwareLines::FifoDefinitions(context.pages);
    // The task functions are defined below main, so main can name them only if they are declared
    // by this point.
    if (g_rtosEnabled)
        out << MidwareLines::TaskDecls(context.pages);
    // The start message precedes even the interrupt lock. Its doubled backslashes leave \r\n as
    // escapes in the generated string instead of breaking the C line.
    out << QStringLiteral("int main()") << QStringLiteral("{");
    if (g_rttEnabled)
        out << QStringLiteral("    PRINTF(\"start pinwright generated project...\\r\\n\");");
    // Interrupts stay off until Hardware_init and the middleware have run, so no handler meets a
    // half-initialised device. User code in Main0 runs before any setup, in Main1 after it but
    // still with interrupts off, and in Main2 with them on; moving a step changes what that code
    // can rely on.
    out << QStringLiteral("    HAL_IRQ_Disable();");
    out.Empty();
    out.Block(QStringLiteral("Main0"), 4);
    out.Empty();
    out << QStringLiteral("    Hardware_init();");
    out.Empty();
    for (FormMidware *page : context.pages.midwares) {
        if (page->enabled && !page->InitFuncName().isEmpty())
            out << QStringLiteral("    %1();").arg(page->InitFuncName());
    }
    out.Empty();
    out.Block(QStringLiteral("Main1"), 4);
    out.Empty();
    out << QStringLiteral("    HAL_IRQ_Enable();");
    out.Empty();
    out.Block(QStringLiteral("Main2"), 4);
    out.Empty();
    // MainWhile is asked for only without the RTOS. When a project switches over, a filled
    // MainWhile block counts as dropped and Finish backs up the former file; its code is not moved
    // into a task.
    if (!g_rtosEnabled) {
        out << QStringLiteral("    while(1)") << QStringLiteral("    {");
        out.Block(QStringLiteral("MainWhile"), 8);
        out.Empty();
        out << BuildMainLoopBody(context) << QStringLiteral("    }");
    } else {
        out << MidwareLines::TaskCreate(context.pages);
    }
    out << QStringLiteral("}");
    out.Empty();
    if (g_rtosEnabled) {
        // A task's name serves as C function name and as block name, so names must be distinct and
        // free of blanks. Of three tasks, the first gets the main-loop lines, the second and third
        // just vTaskDelay(200) after their user block.
        const QList<TaskConfig> tasks = MidwareLines::Tasks(context.pages);
        for (int i = 0; i < tasks.size(); ++i) {
            out << QStringLiteral("void %1(void *pvParameters)").arg(tasks.at(i).name) << QStringLiteral("{")
                << QStringLiteral("    while (1)") << QStringLiteral("    {");
            out.Block(tasks.at(i).name, 8);
            if (i == 0)
                out << BuildMainLoopBody(context);
            else
                out << QStringLiteral("        vTaskDelay(200);");
            out << QStringLiteral("    }") << QStringLiteral("}");
            out.Empty();
        }
    }
    out << QString::fromLatin1(EndBanner);
    return out.Finish(error);
}

namespace {

// rtt_debug.h and the platform interface header share one frame around the page's lines.
GeneratedFile::Outcome WriteGuardedHeader(UserCodeFile &store, const QString &guard, const QStringList &pageLines,
                                          QString *error)
{
    // User blocks and page lines all sit between #ifndef and #endif, so headers and macros a user
    // adds are guarded as well.
    GenFile out(store);
    out << QStringLiteral("#ifndef %1").arg(guard) << QStringLiteral("#define %1").arg(guard);
    out.Empty();
    out.Block(QStringLiteral("Includes"), 0);
    // If the page gives no lines, the header still comes out with its guard and both user blocks.
    out << pageLines;
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    out << QStringLiteral("#endif");
    out.Empty();
    return out.Finish(error);
}

} // namespace

GeneratedFile::Outcome RttDebugHeader(UserCodeFile &store, const EmitContext &context, QString *error)
{
    return WriteGuardedHeader(store, QStringLiteral("RTT_DEBUG_H_"), MidwareLines::RttDebugHeader(context.pages), error);
}

GeneratedFile::Outcome InterfaceHeader(UserCodeFile &store, const EmitContext &context, QString *error)
{
    return WriteGuardedHeader(store, QStringLiteral("ZQVCONFIG_INTERFACE_H_"), MidwareLines::InterfaceDefines(context.pages),
                              error);
}

GeneratedFile::Outcome RtosConfigHeader(UserCodeFile &store, const EmitContext &context, QString *error)
{
    // No guard is written here: the fixed #endif below closes a conditional that the banner or the
    // definitions must open. The Includes block stands between the two, so the user's headers are
    // seen before the definitions.
    const QStringList banner = MidwareLines::RtosConfigBanner(context.pages);
    const QStringList definitions = MidwareLines::RtosConfigHeader(context.pages);
    GenFile out(store);
    out << banner;
    out.Block(QStringLiteral("Includes"), 0);
    out.Empty();
    out << definitions;
    out.Empty();
    out.Block(QStringLiteral("Defines"), 0);
    out.Empty();
    out << QStringLiteral("#endif");
    out.Empty();
    return out.Finish(error);
}

} // namespace SourceEmitter
