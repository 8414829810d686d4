#pragma once

// The configuration patch: a JSON object naming only what is to change, in the member names of
// the project views. ValidateConfigPatch says whether the server takes it; ApplyConfigPatch
// writes a taken patch into the live project (the generate page's form, the editor settings,
// the pins and the page records) and refuses nothing itself.
//
// The pin functions below are shared by the applier and the validator, so that the validator
// resolves a peripheral pin without "gpio" on exactly the pin the applier will use.

#include "project/records.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

// Pins by GPIO name; the key order (plain UTF-16 order) is the order "first GPIO" refers to.
using PatchPinMap = QMap<QString, GpioConfig>;

// A whole JSON number within 32-bit range; false for anything else.
bool ReadPatchInt(const QJsonValue &value, int *out);
// The integer of a patch member as the applier reads it: 0 unless ReadPatchInt takes it.
int PatchInt(const QJsonValue &value);

// A middleware entry's "tasks" and "fifos" as the applier takes them: every element, members of
// another type read as "" or 0; anything but an array gives an empty list.
QList<TaskConfig> PatchTasks(const QJsonValue &tasks);
QList<FifoConfig> PatchFifos(const QJsonValue &fifos);

// The pin records whose GPIO is set.
PatchPinMap PinMapFromRecords(const QList<GpioConfig> &records);
// The top-level "gpios" section over the map: each entry changes the members it gives and is
// normalised with the open-drain rule. Anything but an array changes nothing.
void ApplyPatchPins(PatchPinMap &map, const QJsonValue &gpios);
// The first GPIO of the map (ascending name) that carries the function; "" when none does.
QString GpioCarryingAf(const PatchPinMap &map, const QString &af);
// One element of a peripheral's "gpios" over the map. Returns the GPIO it landed on, "" when
// it was passed over (no function, or no "gpio" and no pin carrying the function). A label it
// sets that is not empty is remembered in labels by function, when labels is given.
QString ApplyPeriphPin(PatchPinMap &map, const QJsonObject &element, QMap<QString, QString> *labels);

// Each member, in key order, sets the record's parameter of that name (empty text stored as
// "0"); names the record lacks are passed over; a value that is no JSON string reads as "".
void ApplyParamsObject(PageConfig &record, const QJsonObject &params);
// The other output of the same MCPWM channel ("MCPWM0_CH1P" <-> "MCPWM0_CH1N"); "" for any
// name that is not an MCPWM channel output.
QString ComplementaryMcpwmPinName(const QString &af);

// Needs the main window with its pin and generate pages; call only with a valid patch.
void ApplyConfigPatch(const QJsonObject &patch);
// {"valid", "errors", "warnings"}: every finding of the patch against the open project.
QJsonObject ValidateConfigPatch(const QJsonObject &patch);
