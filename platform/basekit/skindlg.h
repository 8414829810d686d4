#pragma once

#include <QDialog>
#include <QString>

class QListWidget;

// Theme dialog: picking a theme and accepting applies it to the whole application and
// stores it in the ini file (SKIN/THEME). The stored font lives under FONT/FAMILY and FONT/SIZE.
class skindlg : public QDialog
{
    Q_OBJECT
public:
    explicit skindlg(QWidget *parent = nullptr);

    void SetIniFile(const QString &iniFile);

    // Known theme ids, in display order, and their display names.
    static QStringList Themes();
    static QString ThemeName(const QString &id);
    // Applies a theme to the application; false for an unknown id.
    static bool ApplyTheme(const QString &id);
    static QString StoredTheme(const QString &iniFile);

    // Font dialog; on acceptance the font is applied and stored before it returns (true).
    static bool SelectFont(const QString &iniFile, QWidget *parent);
    // Applies the stored look: the theme, then the font (or family fallbackFamily when
    // none is stored and it is not empty).
    static void LoadAppFont(const QString &iniFile, const QString &fallbackFamily);

    void accept() override;

private:
    QString m_iniFile;
    QListWidget *m_list;
};
