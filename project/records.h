#pragma once

// Plain value records that carry a project between the pin page, the pages, the project
// file, code generation and the MCP tools.

#include <QList>
#include <QString>

class MCUModel;

struct GpioConfig
{
    QString name;
    QString af;
    QString mode;
    QString initValue;
    QString userLabel;

    // Normalises mode and initial level in place; name, af and userLabel stay.
    void Normalize(bool applyPodeRule);
};

struct ParamValue
{
    QString name;
    QString value;

    ParamValue() = default;
    ParamValue(const QString &name, const QString &value);
    void SetValue(const QString &value);
};

struct TaskConfig
{
    QString name;
    int prio = 0;
    int size = 0;
};

struct FifoConfig
{
    QString name;
    int size = 0;
};

// What peripheral and middleware pages keep alike, so the pages' parameter code serves both.
struct PageConfig
{
    bool activated = false;
    QString name;
    QList<ParamValue> params;
};

struct PeriphConfig : PageConfig
{
    QString periphType;
};

struct MidwareConfig : PageConfig
{
    QString midwareType;
    QList<TaskConfig> tasks;
    QList<FifoConfig> fifos;
};

struct GenSettings
{
    QString projName;
    QString projDir;
    QString ide;
    QString mcu;
    bool copyLib = true;
    bool copyProj = true;
    bool genExample = false;
    bool genPlatform = false;
    int fileOptions = 0;

    GenSettings();
    // Platform generation never copies the library or the template, nor writes examples.
    void Normalize();
};

struct ProjectSnapshot
{
    QList<GpioConfig> gpios;
    QList<PeriphConfig> periphs;
    QList<MidwareConfig> midwares;
    MCUModel *mcu = nullptr;

    ProjectSnapshot() = default;
    // Fills the snapshot from the running program (GUI thread only). Defined beside the pin page,
    // which holds what it reads.
    void Collect();
    PeriphConfig FindPeriph(const QString &name) const;
    MidwareConfig FindMidware(const QString &name) const;
    bool IsPeriphEnabled(const QString &name) const;
    // Whether any activated peripheral record is of this type (records are named by instance id).
    bool IsPeriphTypeEnabled(const QString &periphType) const;
    bool IsMidwareEnabled(const QString &name) const;
};

QString NormalizeGpioMode(const QString &mode);
QString StripDefaultLevels(const QString &mode);
QString NormalizeGpioModeForAf(const QString &af, const QString &mode);
QString NormalizeInitValue(const QString &value);
bool IsSetValue(const QString &text);

QString FindParamValue(const PageConfig &record, const QString &name);
void SetParamValueByName(PageConfig &record, const QString &name, const QString &value);

// Whether the pin page currently holds an enabled middleware page of type "PLATFORM". Defined
// beside the pin page.
bool IsPlatformEnabled();
