#pragma once

// Parameter descriptors of the chip database as the MCP tools show them; the value rules a patch
// or a stored value must pass are project/configrules.h's. Pure functions over values.

#include "chipmodel.h"
#include "project/configrules.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct PageConfig;

// The user labels a pin of a peripheral of that type may carry; dual-motor series add "---"
// and the second motor's labels.
QStringList UserLabelsForPeriph(const QString &periphType, const MCUModel *mcu);

// The JSON of parameter options, each made once however many parameters and instances offer
// it: one for a whole answer that lists many instances of a type.
class OptionJsonMemo
{
public:
    QJsonObject Of(const ValueModel &option);

private:
    QHash<QString, QJsonObject> made; // by the option's texts
};

// Catalogue form (chip database tools).
QJsonObject ParamToCatalogJson(const ParamModel &param);
// Schema form; "currentValue" only when current is not a null text.
QJsonObject ParamToSchemaJson(const ParamModel &param, const QString &path, const QString &current,
                              OptionJsonMemo *memo = nullptr);
// Schema forms of every descriptor that applies to the instance, with the record's stored
// values as current values when a record is given.
QJsonArray ParamsToSchemaJson(const QList<ParamModel> &list, const QString &basePath, const QString &instance,
                              const PageConfig *record, OptionJsonMemo *memo = nullptr);
QJsonArray OptionalValuesToJson(const QList<ValueModel> &options, OptionJsonMemo *memo = nullptr);
// The options of an MCPWM curve, each as the curve text of an output without waveform.
QJsonArray McpwmCurveOptionsToJson(const QList<ValueModel> &options, OptionJsonMemo *memo = nullptr);
QString UnsetMcpwmCurveValue(const QString &text);
