#pragma once

// Parameter descriptors of the chip database as the MCP tools show them, and the value rules
// per editor kind that a patch or a stored value must pass. Pure functions over values.

#include "chipmodel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct PageConfig;

// The user labels a pin of a peripheral of that type may carry; dual-motor series add "---"
// and the second motor's labels.
QStringList UserLabelsForPeriph(const QString &periphType, const MCUModel *mcu);

// The descriptor as it applies to one instance: its options narrowed to that instance and the
// default moved onto a kept option.
ParamModel FilterParamForInstance(const ParamModel &param, const QString &instance);
// The first descriptor of that name that applies to the instance, filtered; invalid when none.
ParamModel FindParamForInstance(const QList<ParamModel> &list, const QString &name, const QString &instance);

// Catalogue form (chip database tools).
QJsonObject ParamToCatalogJson(const ParamModel &param);
// Schema form; "currentValue" only when current is not a null text.
QJsonObject ParamToSchemaJson(const ParamModel &param, const QString &path, const QString &current);
// Schema forms of every descriptor that applies to the instance, with the record's stored
// values as current values when a record is given.
QJsonArray ParamsToSchemaJson(const QList<ParamModel> &list, const QString &basePath, const QString &instance,
                              const PageConfig *record);
QJsonArray OptionalValuesToJson(const QList<ValueModel> &options);
// The options of an MCPWM curve, each as the curve text of an output without waveform.
QJsonArray McpwmCurveOptionsToJson(const QList<ValueModel> &options);
QString UnsetMcpwmCurveValue(const QString &text);

// "" when the value is acceptable for the descriptor, else the reason. The list is the whole
// parameter list of the descriptor's type (the curve's polarity and swap options live there).
QString ValidateParamValue(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                           const QString &value);
QString ValidateMcpwmCurve(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                           const QString &value);
QString CheckTimePair(const QString &value);
