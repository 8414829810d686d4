// The tools over the shipped database: the HAL API summary over the driver stand-in headers
// (and over small driver folders of its own, for the scanner's edge cases), and the listings.

#include "chipmodel.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

namespace {

// Expected "notes" text of interrupt entries, saying where they are declared, called back and
// dispatched. It is compared whole, so it has to match the tool's wording character for character.
const QString kIrqNote =
    QStringLiteral("中断三段式：声明在此头文件 / 用户回调在 Source/interrupt.c / 分发在闭源 vez_irezed_oze.div");

// Gathers one string per entry in array order, so one QCOMPARE checks content, order and count. A
// missing or non-string value becomes an empty string rather than being dropped, which keeps
// positions aligned between fields.
QStringList Field(const QJsonArray &apis, const char *key)
{
    QStringList out;
    for (const QJsonValue &api : apis)
        out << api.toObject().value(QLatin1String(key)).toString();
    return out;
}


// Replaces an existing file, and reports failure when it can't be opened or takes fewer bytes than
// given. The parent folder has to exist already; open() does not create it.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Points the MCU at another driver folder for as long as it lives.
struct DriverOverride
{
    // Borrowed, not owned: the model has to outlive this object.
    MCUModel *mcu;
    QString templateDir;
    QString driverName;
    // The member initialisers copy the old values before the body overwrites them; assigning first
    // would lose what the destructor has to put back.
    DriverOverride(MCUModel *model, const QString &dir, const QString &driver)
        : mcu(model), templateDir(model->templateDir), driverName(model->driverName)
    {
        mcu->templateDir = dir;
        mcu->driverName = driver;
    }
    // Runs on early returns too, so a failing QCOMPARE, which leaves the test function at once,
    // still hands the shared model back unchanged.
    ~DriverOverride()
    {
        mcu->templateDir = templateDir;
        mcu->driverName = driverName;
    }
};

} // namespace

// The slots share one window and run in declaration order, which matters: halSummaryErrors needs
// that no MCU is selected yet, halSummaryShipped selects one, and the slots after it rely on that
// selection by calling the tool without a seriesName. Running one of those later slots alone would
// lack it.
class TstShippedDbTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listings();
    void halSummaryErrors();
    void halSummaryShipped();
    void halSummaryFilters_data();
    void halSummaryFilters();
    void halSummaryLimit_data();
    void halSummaryLimit();
    void halScannerLines();

private:
    // Root of the made-up driver folders; removed with its content when the test object is
    // destroyed.
    QTemporaryDir dir;
    // Created in initTestCase, deleted in cleanupTestCase, and reachable through g_mainWindow in
    // between.
    MainWindow *window = nullptr;
};

// Qt Test runs this once before the other slots and skips them if a check here fails, so they can
// use dir and window without testing them again.
void TstShippedDbTools::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
}

// The global is cleared first so that nothing can reach the window through it during destruction.
// Deleting a window that was never created does nothing.
void TstShippedDbTools::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

void TstShippedDbTools::listings()
{
    const QJsonArray series = CallToolArray("list-mcu-series");
    QCOMPARE(series.size(), window->GetSerieses().size());
    // Sum of the MCU counts over all series, compared below with the total that list-mcus reports
    // when no series is named.
    int mcus = 0;
    for (const QJsonValue &entry : series)
        mcus += entry.toObject().value("mcuCount").toInt();
    QCOMPARE(EntryNamed(series, "zqv3m84x").value("mcuCount").toInt(), 3);

    // Two of the three MCUs fit the limit: "total" stays 3 while "count" gives the size of the
    // page. Comparing the whole object also proves that "fields" left nothing but the name in each
    // entry.
    const QJsonObject page = CallTool("list-mcus", {{"seriesName", "zqv3m84x"}, {"fields", "name"}, {"limit", 2}});
    QCOMPARE(page, (QJsonObject{{"total", 3},
                                {"offset", 0},
                                {"count", 2},
                                {"mcus", QJsonArray{QJsonObject{{"name", "ZQV3M840C8T6"}},
                                                    QJsonObject{{"name", "ZQV3M841E8Q7-XY"}}}}}));
    QCOMPARE(CallTool("list-mcus", {{"offset", 0}}).value("total").toInt(), mcus);

    // The limit is the largest 32-bit int, so a plain int sum of offset and limit (2 + 2147483647)
    // would overflow. The page still has to end at the last pin.
    const QJsonObject table = CallTool("get-pinmux-table", {{"seriesName", "zqv3m84x"}, {"mcuName", "ZQV3M840C8T6"},
                                                            {"offset", 2}, {"limit", 2147483647}, {"detail", false}});
    // Offsets count from 0 and pins from 1, so skipping two pins starts the page at pin 3.
    QCOMPARE(table.value("fromPin").toInt(), 3);
    QCOMPARE(table.value("toPin").toInt(), table.value("totalPins").toInt());
    QCOMPARE(table.value("pins").toArray().size(), table.value("totalPins").toInt() - 2);

    const QJsonObject uart = CallTool("get-series-periph", {{"seriesName", "zqv3m84x"}, {"periphName", "UART"}});
    QCOMPARE(uart.value("periph").toObject().value("periphType").toString(), QStringLiteral("UART"));
    QVERIFY(!uart.value("periph").toObject().value("params").toArray().isEmpty());
}

// Each refusal is compared as one text of code and message. The first check holds only while no
// MCU is selected, so this slot has to stay ahead of halSummaryShipped.
void TstShippedDbTools::halSummaryErrors()
{
    QCOMPARE(ToolError(CallTool("get-hal-api-summary")),
             QStringLiteral("-32000 NO_PROJECT: no project loaded and seriesName not provided"));
    // Series names are matched with case: the series exists as "zqv3m84x", yet the upper-case
    // spelling is not found.
    QCOMPARE(ToolError(CallTool("get-hal-api-summary", {{"seriesName", "ZQV3M84X"}})),
             QStringLiteral("-32602 Series not found: ZQV3M84X"));
    // Blanks around the name are trimmed before the lookup, and the message quotes the trimmed
    // name.
    QCOMPARE(ToolError(CallTool("get-hal-api-summary", {{"seriesName", " nosuch "}})),
             QStringLiteral("-32602 Series not found: nosuch"));

    SeriesModel *series = window->FindSeries("zqv3m84x");
    QVERIFY(series);
    // Copies the list of pointers, not the models, so clearing the series' list leaves the models
    // themselves alone.
    const QList<MCUModel *> kept = series->mcus;
    series->mcus.clear();
    const QString noMcus = ToolError(CallTool("get-hal-api-summary", {{"seriesName", "zqv3m84x"}}));
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the shared series empty for later slots.
    series->mcus = kept;
    QCOMPARE(noMcus, QStringLiteral("-32602 Series has no MCUs: zqv3m84x"));

    // This folder is never created. The override sits on the first MCU of the series, and the
    // expected message shows its path: with only a seriesName given, that MCU decides the driver
    // folder.
    const DriverOverride missing(kept.first(), dir.path() + QStringLiteral("/empty/"), QStringLiteral("drv"));
    QCOMPARE(ToolError(CallTool("get-hal-api-summary", {{"seriesName", "zqv3m84x"}})),
             QStringLiteral("-32000 HAL include dir not found: %1/empty/drv/ (neither hal/include/ nor include/)")
                 .arg(dir.path()));
}

void TstShippedDbTools::halSummaryShipped()
{
    // This selection stays in place after the slot ends and serves the calls without a seriesName
    // in the slots that follow.
    QVERIFY(window->SelectMcu("zqv3m84x", "ZQV3M841E8Q7-XY"));
    const MCUModel *mcu = window->GetCurrentMcu();
    const QString base = mcu->GetTemplateDirPath() + mcu->GetPeriphDriverName() + QLatin1Char('/');
    // The limit has to exceed the number of entries, since the checks below expect "returned" and
    // "total" both to equal the array size.
    const QJsonObject summary = CallTool("get-hal-api-summary", {{"limit", 1000}});
    // QJsonObject::keys() returns sorted keys, so the expected list is alphabetical whatever order
    // the tool inserts them in.
    QCOMPARE(summary.keys(), (QStringList{"apis", "headerDir", "headerDirs", "isrPattern", "returned", "total"}));
    // Both folders, the driver's own headers first.
    QCOMPARE(summary.value("headerDirs").toArray(), (QJsonArray{base + "hal/include/", base + "include/"}));
    QCOMPARE(summary.value("headerDir").toString(), base + "hal/include/");
    QCOMPARE(summary.value("isrPattern").toObject(),
             (QJsonObject{{"declare", "hal_zadudi_irqfun.h"},
                          {"callback", "Source/interrupt.c"},
                          {"dispatch", "vez_irezed_oze.div (closed source)"}}));
    const QJsonArray apis = summary.value("apis").toArray();
    QCOMPARE(summary.value("returned").toInt(), apis.size());
    QCOMPARE(summary.value("total").toInt(), apis.size());
    // Precondition for the limit tests: with 200 entries or fewer, the default limit of 200 would
    // cut nothing.
    QVERIFY(apis.size() > 200);
    // The first "register" entry directly follows the last "hal" one, so the two groups never mix.
    // With hal entries at 0 to 179, for example, the first register entry would be at 180.
    QCOMPARE(Field(apis, "source").indexOf("register"), Field(apis, "source").lastIndexOf("hal") + 1);

    // A function of a module header.
    QCOMPARE(EntryNamed(apis, "HAL_GPIO_SetMode").keys(),
             (QStringList{"declaration", "header", "kind", "module", "name", "notes", "source"}));
    const QJsonObject sin = EntryNamed(apis, "HAL_DSP_Sin");
    QCOMPARE(sin, (QJsonObject{{"name", "HAL_DSP_Sin"},
                               {"kind", "func"},
                               {"module", "DSP"},
                               {"header", "hal_zadudi_dsp.h"},
                               {"source", "hal"},
                               {"declaration", "s16 HAL_DSP_Sin(HAL_DSP_x dsp_x, s32 degrees);"},
                               {"notes", ""}}));
    // Function-like macros of the register-level header.
    const QJsonObject read = EntryNamed(apis, "HAL_REG_READ");
    QCOMPARE(read.value("kind").toString(), QStringLiteral("macro"));
    QCOMPARE(read.value("source").toString(), QStringLiteral("register"));
    QCOMPARE(read.value("module").toString(), QStringLiteral("ZQV3MXX"));
    QCOMPARE(read.value("header").toString(), QStringLiteral("zqv3mxx.h"));
    QCOMPARE(EntryNamed(apis, "HAL_REG_WRITE").value("kind").toString(), QStringLiteral("macro"));
    // Interrupt handlers and interrupt functions carry the note; the latter their module's name.
    const QJsonObject handler = EntryNamed(apis, "UART0_IRQHandler");
    QCOMPARE(handler.value("declaration").toString(), QStringLiteral("void UART0_IRQHandler(void);"));
    QCOMPARE(handler.value("module").toString(), QStringLiteral("IRQFUN"));
    QCOMPARE(handler.value("notes").toString(), kIrqNote);
    // Declared among the interrupt functions, but its module comes from the function name:
    // HAL_TIMER_... gives TIMER.
    const QJsonObject overflow = EntryNamed(apis, "HAL_TIMER_IrqCmp0Enable");
    QCOMPARE(overflow.value("module").toString(), QStringLiteral("TIMER"));
    QCOMPARE(overflow.value("notes").toString(), kIrqNote);
    QCOMPARE(EntryNamed(apis, "HAL_IRQ_Enable").value("module").toString(), QStringLiteral("IRQ"));
}

// "names" lists the expected functions in scan order; "modules" lists their distinct modules in
// order of first appearance.
void TstShippedDbTools::halSummaryFilters_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("modules");
    QTest::newRow("module in lower case, from the GBK header")
        << QJsonObject{{"module", " dsp "}} << QStringList{"HAL_DSP_Enable", "HAL_DSP_Sin", "HAL_DSP_Cos"}
        << QStringList{"DSP"};
    // The part after the underscore is enough to match, so the prefixed form finds the same
    // functions as plain "dsp".
    QTest::newRow("series-qualified module") << QJsonObject{{"module", "ZQV3M84X_DSP"}}
                                             << QStringList{"HAL_DSP_Enable", "HAL_DSP_Sin", "HAL_DSP_Cos"}
                                             << QStringList{"DSP"};
    // SysInit matches as well, through the letters "sIn" in its middle.
    QTest::newRow("keyword ignores case") << QJsonObject{{"keyword", "SIN"}}
                                          << QStringList{"HAL_DSP_Sin", "HAL_INIT_SysInit"}
                                          << QStringList{"DSP", "INIT"};
    // Both filters have to hold. "TIM" is only part of the module TIMER and still matches, and the
    // series named here differs from the selected MCU's.
    QTest::newRow("module and keyword") << QJsonObject{{"module", "TIM"}, {"keyword", "cmp0e"}, {"seriesName", "zqv3m41x"}}
                                        << QStringList{"HAL_TIMER_IrqCmp0Enable"} << QStringList{"TIMER"};
    QTest::newRow("register macros") << QJsonObject{{"keyword", "hal_reg_"}}
                                     << QStringList{"HAL_REG_READ", "HAL_REG_WRITE"} << QStringList{"ZQV3MXX"};
    // An empty result is a success, not an error: halSummaryFilters expects no error text for this
    // row too.
    QTest::newRow("nothing matches") << QJsonObject{{"keyword", "nosuchname"}} << QStringList() << QStringList();
}

void TstShippedDbTools::halSummaryFilters()
{
    QFETCH(QJsonObject, args);
    QFETCH(QStringList, names);
    QFETCH(QStringList, modules);
    const QJsonObject summary = CallTool("get-hal-api-summary", args);
    QCOMPARE(ToolError(summary), QString());
    const QJsonArray apis = summary.value("apis").toArray();
    QCOMPARE(Field(apis, "name"), names);
    QStringList seen = Field(apis, "module");
    // Keeps the first occurrence of each module, so the order still follows the scan.
    seen.removeDuplicates();
    QCOMPARE(seen, modules);
    // "total" counts the entries that pass the filters, not everything scanned.
    QCOMPARE(summary.value("total").toInt(), names.size());
}

void TstShippedDbTools::halSummaryLimit_data()
{
    // A null value stands for leaving the argument out; halSummaryLimit does not insert it.
    QTest::addColumn<QJsonValue>("limit");
    QTest::addColumn<int>("returned");
    QTest::newRow("default") << QJsonValue() << 200;
    QTest::newRow("0 is the default") << QJsonValue(0) << 200;
    QTest::newRow("negative is the default") << QJsonValue(-3) << 200;
    // The text is not converted to a number: "5" gives 200 entries, not 5.
    QTest::newRow("a text is the default") << QJsonValue("5") << 200;
    QTest::newRow("five") << QJsonValue(5) << 5;
}

void TstShippedDbTools::halSummaryLimit()
{
    QFETCH(QJsonValue, limit);
    QFETCH(int, returned);
    QJsonObject args;
    if (!limit.isNull())
        args.insert("limit", limit);
    const QJsonObject summary = CallTool("get-hal-api-summary", args);
    // Taken from a second call with a different limit, which shows that the total does not depend
    // on the limit.
    const int all = CallTool("get-hal-api-summary", {{"limit", 100000}}).value("total").toInt();
    QVERIFY(all > 200);
    // The limit cuts what is returned, over all headers in scan order; the total counts on.
    QCOMPARE(summary.value("returned").toInt(), returned);
    QCOMPARE(summary.value("apis").toArray().size(), returned);
    QCOMPARE(summary.value("total").toInt(), all);
    QCOMPARE(Field(summary.value("apis").toArray(), "header").first(), QStringLiteral("hal_zadudi_adc.h"));
}

// Lays out a small driver folder, points the current MCU at it and checks which lines and headers
// the scanner takes up. Files added later in the slot show up in the next call, so the order of
// writes and calls matters.
void TstShippedDbTools::halScannerLines()
{
    // A driver folder of its own: only hal/include/, one header in GBK, two interrupt headers.
    const QString root = dir.filePath(QStringLiteral("own/"));
    QVERIFY(QDir().mkpath(root + "drv/hal/include"));
    const QString include = root + "drv/hal/include/";
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    // Each line is a case of its own. Expected in the result are Start, MOTOR_MAX, Documented,
    // Read and Buffer. A space before the parenthesis (Stop), a macro without parameters, lines
    // opening with a comment mark, the definition line of Ready and the function pointer yield
    // nothing. Read is listed from a call inside a body, since its line has the shape of a
    // prototype.
    const QString motor = QStringLiteral(
        "// 电机驱动\r\n"
        "void HAL_MOTOR_Start(u8 id); // 启动电机\r\n"
        "void HAL_MOTOR_Stop (u8 id);\r\n"
        "#define MOTOR_COUNT 4\r\n"
        "#define MOTOR_MAX(a, b) ((a) > (b) ? (a) : (b))\r\n"
        " * HAL_MOTOR_Documented(void); 注释里的原型\r\n"
        "// void HAL_MOTOR_Commented(void);\r\n"
        "/* void HAL_MOTOR_Block(void); */\r\n"
        "static inline u8 HAL_MOTOR_Ready(void)\r\n"
        "{\r\n"
        "    if(x) return;\r\n"
        "    return HAL_MOTOR_Read(0);\r\n"
        "}\r\n"
        "u32 *HAL_MOTOR_Buffer(void);\r\n"
        "void (*hook)(void);\r\n");
    QVERIFY(WriteFile(include + "hal_zadudi_motor.h", gbk->fromUnicode(motor)));
    // HAL_CAN_IrqClear takes CAN from its name, while Other_Handler has no such prefix and falls
    // back to the header's A_IRQ.
    QVERIFY(WriteFile(include + "a_irq.h", "void HAL_CAN_IrqClear(void);\nvoid Other_Handler(void);\n"));
    QVERIFY(WriteFile(include + "zqv3m99x_pwm_ext.h", "void HAL_EXT_On(void);\n"));
    // Nothing follows "hal_" in the file name, so the module is empty; the BARE in the function
    // name is not used instead.
    QVERIFY(WriteFile(include + "hal_.h", "void HAL_BARE_On(void);\n"));
    // Not a header, so its prototype must not appear in the result.
    QVERIFY(WriteFile(include + "notes.txt", "void HAL_TXT_Never(void);\n"));

    // Needs the MCU selected by halSummaryShipped. The root ends in a slash because the template
    // folder and driver name are joined without adding one.
    const DriverOverride own(window->GetCurrentMcu(), root, QStringLiteral("drv"));
    QJsonObject summary = CallTool("get-hal-api-summary");
    QCOMPARE(summary.value("headerDirs").toArray(), QJsonArray{include});
    // A plain "irq" header is the interrupt header while no "irqfun" one exists.
    QCOMPARE(summary.value("isrPattern").toObject().value("declare").toString(), QStringLiteral("a_irq.h"));
    const QJsonArray apis = summary.value("apis").toArray();
    // Headers come in alphabetical order, and the functions of each in line order.
    QCOMPARE(Field(apis, "name"),
             (QStringList{"HAL_CAN_IrqClear", "Other_Handler", "HAL_BARE_On", "HAL_MOTOR_Start", "MOTOR_MAX",
                          "HAL_MOTOR_Documented", "HAL_MOTOR_Read", "HAL_MOTOR_Buffer", "HAL_EXT_On"}));
    QCOMPARE(Field(apis, "module"),
             (QStringList{"CAN", "A_IRQ", "", "MOTOR", "MOTOR", "MOTOR", "MOTOR", "MOTOR", "EXT"}));
    // The note depends on the header: both functions of a_irq.h carry it, whatever their names.
    QCOMPARE(Field(apis, "notes"), (QStringList{kIrqNote, kIrqNote, "", "", "", "", "", "", ""}));
    // The GBK bytes read as the text they hold; the line end is trimmed off.
    QCOMPARE(EntryNamed(apis, "HAL_MOTOR_Start").value("declaration").toString(),
             QStringLiteral("void HAL_MOTOR_Start(u8 id); // 启动电机"));
    // Outer blanks are trimmed, but the leading asterisk stays part of the declaration.
    QCOMPARE(EntryNamed(apis, "HAL_MOTOR_Documented").value("declaration").toString(),
             QStringLiteral("* HAL_MOTOR_Documented(void); 注释里的原型"));
    QCOMPARE(EntryNamed(apis, "MOTOR_MAX").value("kind").toString(), QStringLiteral("macro"));

    // A header without a module of its own passes no module filter; a suffix after "_" matches.
    summary = CallTool("get-hal-api-summary", {{"module", "bare"}});
    // The function name contains BARE, but this filter looks at the module, which is empty here.
    QCOMPARE(Field(summary.value("apis").toArray(), "name"), QStringList());
    summary = CallTool("get-hal-api-summary", {{"module", "zqv3m84x_ext"}});
    QCOMPARE(Field(summary.value("apis").toArray(), "name"), QStringList{"HAL_EXT_On"});

    // Declarations are cut to 200 characters.
    QVERIFY(WriteFile(include + "hal_zadudi_long.h", "void HAL_LONG_Call(int a); //" + QByteArray(300, 'x') + "\n"));
    summary = CallTool("get-hal-api-summary", {{"keyword", "HAL_LONG"}});
    QCOMPARE(EntryNamed(summary.value("apis").toArray(), "HAL_LONG_Call").value("declaration").toString().size(), 200);

    // The first "irqfun" header wins over plain "irq" ones and over later "irqfun" ones.
    QVERIFY(WriteFile(include + "b_irqfun.h", "\n"));
    QVERIFY(WriteFile(include + "c_irqfun.h", "\n"));
    QCOMPARE(CallTool("get-hal-api-summary").value("isrPattern").toObject().value("declare").toString(),
             QStringLiteral("b_irqfun.h"));
}

PW_TEST_MAIN(TstShippedDbTools)
#include "tst_shippeddbtools.moc"
