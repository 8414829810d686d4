#pragma once

// JSON views of the live project for the MCP tools. They read the project where it lives (the
// current MCU, the pin page's records, the generate page's form, the editor settings) and
// change nothing. The member names are those a configuration patch uses, so what a client
// reads it can send back.

#include "project/records.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

class MCUModel;
class PeriphModel;

// {"mcu", "gen", "edit", "gpios", "periphs", "midwares"} of the open project; needs the main window.
QJsonObject ProjectConfigToJson();
// The MCU descriptor: 15 members; an empty object for null.
QJsonObject McuToJson(const MCUModel *mcu);
// The generate page's settings as its form holds them now; empty without the page.
QJsonObject GenToJson();
// {"link", "clock", "eraseAll" (0 or 1)}; empty without the main window.
QJsonObject EditToJson();
QJsonObject GpioConfigToJson(const GpioConfig &record);
QJsonObject PeriphConfigToJson(const PeriphConfig &record);
QJsonObject MidwareConfigToJson(const MidwareConfig &record);
// [{"name", "value"}] in record order.
QJsonArray NameValuePairsToJson(const QList<ParamValue> &params);
// Views of a snapshot's records in record order: the pins whose GPIO is set and that `keep`
// accepts (every such pin without it); the peripherals and middleware, all or only the
// activated ones.
QJsonArray GpioViewsToJson(const QList<GpioConfig> &records, bool (*keep)(const GpioConfig &) = nullptr);
QJsonArray PeriphViewsToJson(const QList<PeriphConfig> &records, bool activatedOnly = false);
QJsonArray MidwareViewsToJson(const QList<MidwareConfig> &records, bool activatedOnly = false);
// The names of the MCU's GPIOs that offer each alternate function, in the MCU's order.
using GpiosByFunction = QHash<QString, QJsonArray>;
GpiosByFunction GpiosOfferingFunctions(const MCUModel *mcu);
// One entry per alternate function of the peripheral: the GPIOs that offer it and the one
// that carries it in the given pin records. A caller that views many peripherals hands in the
// MCU's functions looked up once; without them the MCU's GPIOs are searched.
QJsonArray PeriphAfViewToJson(const PeriphModel &periph, const MCUModel *mcu, const QList<GpioConfig> &gpios,
                              const GpiosByFunction *offered = nullptr);
// A patch's "params" in either form (an object, or an array of {"name", "value"}) as one
// object from parameter name to JSON value; anything else gives an empty object.
QJsonObject ParamsValueToObject(const QJsonValue &value);
