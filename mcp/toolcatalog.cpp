/*
 * Keeps the tools in one constant table and turns it into the JSON array announced to clients.
 * BuildToolCatalog walks the rows, gets a schema for each argument from PropertySchema, collects
 * the mandatory names and passes both to AddToolDefinition, which lets MakeInputSchema wrap them
 * into one object schema. ToolCatalogNames reads the same table, so both results list the same
 * tools in the same order. Each call builds its result anew and needs no setup. A new row also
 * needs a row of the same name in mcp/tooldispatch.cpp, or calls to the tool are answered as
 * unknown.
 */
#include "mcp/toolcatalog.h"

namespace {

// One argument of a tool. A null name marks the end of a row's list.
struct Property
{
    const char *name;
    // Goes out unchanged as the JSON Schema "type", so it has to be one of the standard's type
    // names, such as "string", "integer", "boolean", "array" or "object".
    const char *type;
};

// One tool of the table. Rows are aggregate-initialised, so slots a row leaves out are zeroed and
// read as null names; this is why {} is enough for a tool without arguments.
struct ToolRow
{
    // A client sends this text back to call the tool, and the dispatcher compares it with letter
    // case.
    const char *name;
    // The schema built from a row tells only types and mandatory names. Defaults, allowed values
    // and rules between arguments can be told only here, so this text has to change together with
    // the handler's behaviour.
    const char *description;
    // get-pinmux-table fills all eight slots, from seriesName to filter. A ninth argument does not
    // compile until the array is made larger.
    Property properties[8]; // ends at the first empty entry
    // Names of arguments a call must carry, spelled as in properties, because the two lists are
    // copied out separately. A condition such as "seriesName and mcuName together or neither" does
    // not fit in here and belongs in the description.
    const char *required[3];
};

// The descriptions are all the documentation a client receives: their wording is interface.
// Properties are written in this order, but a JSON object keeps its keys sorted; the order of
// "required" is what a client sees.
const ToolRow kTools[] = {
    {"get-capabilities",
     "Get Pinwright MCP/API version, supported project formats, IDEs and tool capabilities.",
     {},
     {}},
    {"get-status",
     "Get process and project status in one call: app/version, headless, MCP port, and loaded project info (path, MCU, gen options).",
     {},
     {}},
    {"show-window",
     "Show the main window in place (process/port/loaded project unchanged); idempotent. Optional state=normal|minimized (default normal); minimized shows it in the taskbar without stealing focus.",
     {{"state", "string"}},
     {}},
    {"list-mcu-series",
     "List supported MCU series.",
     {},
     {}},
    {"list-mcus",
     "List supported MCU models. Optional: seriesName, offset, limit, fields (array or comma-separated keys, e.g. series,name,pinNum,package,flashSize). Without offset/limit/fields the response is a bare array; with them it is {total,offset,count,mcus}.",
     {{"seriesName", "string"}, {"offset", "integer"}, {"limit", "integer"}, {"fields", "array"}},
     {}},
    {"load-project",
     "Load a .pinproj project file.",
     {{"path", "string"}},
     {"path"}},
    {"close-project",
     "Close the current project.",
     {},
     {}},
    {"save-project",
     "Save current project. Optional path saves as (result.path is the absolute file actually written).",
     {{"path", "string"}},
     {}},
    {"new-project",
     "Create a new project. Missing parent directories are created automatically; result.warnings reports MCU name normalization and directory creation.",
     {{"seriesName", "string"}, {"mcuName", "string"}, {"path", "string"}, {"gen", "object"}},
     {"seriesName", "mcuName", "path"}},
    {"get-project-config",
     "Get current project status and full config. Returns {loaded:false} when no project is open. Optional: slim=true (only base info + counts, much smaller), sections (comma-separated: gpios,periphs,midwares,gen,edit,mcu; default all).",
     {{"slim", "boolean"}, {"sections", "string"}},
     {}},
    {"get-config-object",
     "Get config by objectPath, e.g. gpios, periphs.HAL_MCPWM_0, midwares.RTOS, gen, edit.",
     {{"objectPath", "string"}},
     {"objectPath"}},
    {"get-config-schema",
     "Get writable config schema for current project. Optional: section (gpios|periphs|midwares|gen|edit), path (e.g. periphs.HAL_UART_0), offset, limit.",
     {{"section", "string"}, {"path", "string"}, {"offset", "integer"}, {"limit", "integer"}},
     {}},
    {"get-pinmux-table",
     "Get pinmux table. Omit seriesName/mcuName to use the current project MCU (result.mcuSource=project); if either is given, seriesName and mcuName are both required and must resolve exactly, otherwise -32602 is returned (result.mcuSource=arguments). Each pin carries special (dedicated pin: SWD/reset/power/osc, judged by missing GPIO_* AFs) and occupied (assigned in current project, only when mcuSource=project). Optional: pin (single pin), offset, limit, detail=false to omit afs, af (e.g. GPIO_Output or GPIO_Output|GPIO_InOut, filters each GPIO's afs), filter=free-output (drop special/occupied pins).",
     {{"seriesName", "string"}, {"mcuName", "string"}, {"pin", "integer"}, {"offset", "integer"}, {"limit", "integer"}, {"detail", "boolean"}, {"af", "string"}, {"filter", "string"}},
     {}},
    {"list-series-periphs",
     "List all peripherals and configurable parameter fields for a specified MCU series.",
     {{"seriesName", "string"}},
     {"seriesName"}},
    {"get-series-periph",
     "Get one peripheral and its configurable parameter fields for a specified MCU series.",
     {{"seriesName", "string"}, {"periphName", "string"}},
     {"seriesName", "periphName"}},
    {"list-series-midwares",
     "List all midwares and configurable parameter fields for a specified MCU series.",
     {{"seriesName", "string"}},
     {"seriesName"}},
    {"get-series-midware",
     "Get one midware and its configurable parameter fields for a specified MCU series.",
     {{"seriesName", "string"}, {"midwareName", "string"}},
     {"seriesName", "midwareName"}},
    {"get-gpio-config",
     "Get GPIO pin configurations.",
     {{"filter", "string"}},
     {}},
    {"validate-config",
     "Validate a config patch without modifying the project.",
     {{"patch", "object"}},
     {"patch"}},
    {"apply-config",
     "Validate and apply a config patch, then return the updated config. With save=true a persist failure returns -32000 (SAVE_FAILED).",
     {{"patch", "object"}, {"save", "boolean"}},
     {"patch"}},
    {"clear-config",
     "Clear all project configuration (GPIO assignments, peripherals, midwares, generation options and edit options) except MCU selection and project path. Optional: save.",
     {{"save", "boolean"}},
     {}},
    {"generate-code",
     "Generate C code files for current project. force=true (default) overwrites an existing target directory without prompting; force=false returns -32000 TARGET_DIR_EXISTS instead of asking (MCP never prompts). Project files (.uvprojx/.ewp/makefile) are merged (user-added entries preserved), backed up to <projDir>/.backup/ (rolling 10), and response carries projectFileIntegrity/removedProjectEntries/addedProjectEntries.",
     {{"force", "boolean"}},
     {}},
    {"inject-user-code",
     "Inject code into a USER CODE block (/* USER CODE BEGIN <block> */ ... /* USER CODE END <block> */) of a generated file. mode: append (default; insert at block end/begin per position) | replace (replace the whole block body, markers kept) | list (read-only block list, same as list-blocks); any other value returns -32602 with allowed: append, replace, list. Provide code, or codePath (absolute path, read server-side so host argument length limits do not apply; code and codePath are mutually exclusive). file/codePath must be absolute paths. append is idempotent: skipped when the idempotentKey marker exists or the code lines already appear as a contiguous sequence in the block (skipped result carries hitRange); replace is a no-op when the block body is already identical. File encoding is auto-detected (UTF-8 first, GBK fallback) and preserved on write; writing is refused (ENCODING_MISMATCH) if the new text is not representable in the original encoding. Backs up to <fileDir>/.backup/ before writing; returns applied/skipped/changed/mode/codeSource/encoding/diff/backupFile/backupDir/writtenRange/blockRange.",
     {{"file", "string"}, {"block", "string"}, {"code", "string"}, {"codePath", "string"}, {"position", "string"}, {"idempotentKey", "string"}, {"mode", "string"}},
     {"file"}},
    {"get-hal-api-summary",
     "Index HAL driver APIs (name/kind/module/header/source/declaration) plus the ISR 3-stage pattern (declare header / Source/interrupt.c user callback / closed-source lib dispatch). Scans the periph driver hal/include/ (HAL headers, e.g. hal_zadudi_gpio.h) first and include/ (register-level headers) as a secondary source; source field is hal|register. Interrupt APIs (hal_zadudi_irqfun.h, 300+) are classified per function-name prefix, so HAL_TIMER_IrqOverflowEnable shows up under module=TIMER (notes carries the 3-stage hint). Header text is decoded with UTF-8/GBK auto-detection so declarations keep readable comments. Optional: seriesName (else current project MCU), module (e.g. GPIO/TIMER, case-insensitive with prefix/suffix tolerance, also accepts ZQV3M84X_GPIO style), keyword (case-insensitive substring of API name), limit (default 200, applies to returned only; total counts all matches).",
     {{"seriesName", "string"}, {"module", "string"}, {"keyword", "string"}, {"limit", "integer"}},
     {}},
    {"list-blocks",
     "Read-only: list USER CODE blocks (file/encoding/blocks[name/beginLine/endLine]) of a generated file, same data as inject-user-code mode=list.",
     {{"file", "string"}},
     {"file"}},
    {"export-diagnostics",
     "Export current errors/warnings and basic project diagnostics.",
     {},
     {}},
    {"export-config-summary",
     "Export concise machine-readable config summary.",
     {},
     {}},
    {"shutdown",
     "Gracefully exit the pinwright process. Optional: save=false to exit without saving (default true). Result contains saved/saveSkipped/saveError so the outcome is observable.",
     {{"save", "boolean"}},
     {}},};

// "limit" with type "integer" gives {"type":"integer"}; "fields" with type "array" gives
// {"type":"array","items":{"type":"string"}}. Since every array gets string items, an array of
// something else first needs a place in Property for its element type.
QJsonObject PropertySchema(const Property &property)
{
    QJsonObject schema{{QStringLiteral("type"), QLatin1String(property.type)}};
    // Several stock clients refuse a tool whose array property does not say what it holds. The
    // one array of the catalogue ("fields" of list-mcus) holds key names.
    if (schema.value(QLatin1String("type")).toString() == QLatin1String("array"))
        schema.insert(QStringLiteral("items"), QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}});
    return schema;
}

} // namespace

// For load-project the properties are {"path":{"type":"string"}} and required is ["path"]. A tool
// without arguments still gets an object schema, with empty properties, so a client finds the same
// shape for each tool.
QJsonObject MakeInputSchema(const QJsonObject &properties, const QJsonArray &required)
{
    // Nothing here forbids further properties, and JSON Schema allows them by default, so an
    // argument missing from the table is not rejected by the schema itself.
    QJsonObject schema{{QStringLiteral("type"), QStringLiteral("object")}, {QStringLiteral("properties"), properties}};
    // Older JSON Schema drafts do not allow an empty "required" array, so the key is left out
    // instead of being written as [].
    if (!required.isEmpty())
        schema.insert(QStringLiteral("required"), required);
    return schema;
}

// Appends to the caller's array without looking at what it already holds: the order of calls is
// the order of the entries, and adding one name twice gives two entries.
void AddToolDefinition(QJsonArray &catalogue, const QString &name, const QString &description,
                       const QJsonObject &properties, const QJsonArray &required)
{
    // These three keys are the ones the MCP protocol uses for a tool in its list, so clients rely
    // on the exact spelling, including the capital S of inputSchema.
    catalogue.append(QJsonObject{{QStringLiteral("name"), name},
                                 {QStringLiteral("description"), description},
                                 {QStringLiteral("inputSchema"), MakeInputSchema(properties, required)}});
}

// Takes load-project, for example, through both inner loops once: "path" is stored, the next slot
// has a null name, and the loop stops. The result is one property and one required name.
QJsonArray BuildToolCatalog()
{
    QJsonArray catalogue;
    for (const ToolRow &row : kTools) {
        // Made new for each row, so that one tool's arguments do not carry over to the next.
        QJsonObject properties;
        for (const Property &property : row.properties) {
            // Stops instead of skipping, so a gap in a row would hide the arguments after it. A
            // full row has no null entry, and there the array bound ends the loop.
            if (!property.name)
                break;
            // Inserting an existing key replaces its value, so a name given twice in a row would
            // keep only the last type.
            properties.insert(QLatin1String(property.name), PropertySchema(property));
        }
        QJsonArray required;
        for (const char *name : row.required) {
            // Ends as the properties do. new-project fills all three slots and runs to the array
            // bound; a row with none leaves the array empty, and MakeInputSchema then omits the
            // key.
            if (!name)
                break;
            required.append(QLatin1String(name));
        }
        // QLatin1String takes each byte as one character, so the table's texts have to stay plain
        // ASCII: a UTF-8 character in a description would reach the client as two or more wrong
        // ones.
        AddToolDefinition(catalogue, QLatin1String(row.name), QLatin1String(row.description), properties, required);
    }
    return catalogue;
}

// Reads the table directly, so no schema is built just to list the names.
QStringList ToolCatalogNames()
{
    QStringList names;
    for (const ToolRow &row : kTools)
        names << QLatin1String(row.name);
    return names;
}
