/*
 * Applies and remembers the application's theme and font. The dialog lists the theme ids and, when
 * accepted, switches the whole application through ApplyTheme and stores the id; SelectFont does
 * the same for the font with Qt's own dialog. LoadAppFont brings both back from the ini file.
 * Changing a theme follows a fixed order: style first, then palette, then the widgets that have
 * style sheets of their own.
 */
#include "skindlg.h"
#include "pubactions.h"
#include "treestyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

const QString kSkinGroup = QStringLiteral("SKIN");
const QString kThemeKey = QStringLiteral("THEME");
const QString kFontGroup = QStringLiteral("FONT");

QPalette DarkPalette()
{
    const QColor window(45, 45, 48), base(30, 30, 30), text(220, 220, 220), highlight(38, 111, 196);
    const QColor disabled(128, 128, 128);
    // Every role: a role left out keeps the light palette's colour (frames, shadows, check
    // boxes drawn from them vanish or glare).
    QPalette p(window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(75, 75, 80));
    p.setColor(QPalette::Midlight, QColor(62, 62, 66));
    p.setColor(QPalette::Mid, QColor(38, 38, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 26));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(86, 156, 214));
    p.setColor(QPalette::LinkVisited, QColor(156, 120, 214));
    // The disabled colours must come after the general ones: setColor without a group sets all
    // groups, so a later general call would overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 74));
    return p;
}

// Widgets with a style sheet of their own were polished with the palette of the time and keep
// it through a palette change: each sheet is set anew, so every widget takes the new look.
void RepolishStyleSheets()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        // A copy is kept because the sheet is cleared before being set again. Widgets without a
        // sheet of their own are passed over.
        const QString sheet = widget->styleSheet();
        if (sheet.isEmpty())
            continue;
        widget->setStyleSheet(QString());
        widget->setStyleSheet(sheet);
    }
}

} // namespace

skindlg::skindlg(QWidget *parent) : QDialog(parent), m_iniFile(QStringLiteral("pinwright.ini")), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("skindlg"));
    setWindowTitle(tr("主题设置"));
    m_list->setObjectName(QStringLiteral("listTheme"));
    for (const QString &id : Themes()) {
        auto *item = new QListWidgetItem(ThemeName(id), m_list);
        // The id travels with the row, so accept() does not depend on the translated name shown.
        item->setData(Qt::UserRole, id);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &skindlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click takes the same path as OK, so it also applies and stores the theme.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &skindlg::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("选择界面主题:"), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    // Has to follow the filling of the list, because it selects the stored theme's row.
    SetIniFile(m_iniFile);
}

void skindlg::SetIniFile(const QString &iniFile)
{
    m_iniFile = iniFile;
    // Rows were added in Themes() order, so the index is the row: "dark" gives 2. qMax keeps a
    // failed search (-1) on the first row.
    const int row = qMax(0, Themes().indexOf(StoredTheme(iniFile)));
    m_list->setCurrentRow(row);
}

QStringList skindlg::Themes()
{
    // These ids are what the ini file holds and what ApplyTheme accepts; renaming one makes a
    // stored choice fall back to "default". A new id also needs a branch in ThemeName, or its row
    // has no text.
    return {QStringLiteral("default"), QStringLiteral("light"), QStringLiteral("dark")};
}

QString skindlg::ThemeName(const QString &id)
{
    if (id == QLatin1String("default"))
        return tr("默认");
    if (id == QLatin1String("light"))
        return tr("浅色");
    if (id == QLatin1String("dark"))
        return tr("深色");
    return QString();
}

bool skindlg::ApplyTheme(const QString &id)
{
    if (!Themes().contains(id))
        return false;
    // "default" goes back to the style the application started with.
    static const QString startStyle = QApplication::style()->objectName();
    // startStyle is read once, on the first call with a known id, and kept for later calls. That
    // call must therefore come before anything else replaces the style, or "default" would lead
    // back to the replacement.
    const QString styleName = id == QLatin1String("default") ? startStyle : QStringLiteral("Fusion");
    QStyle *style = QStyleFactory::create(styleName);
    // create() returns null for a style name it does not know; Fusion then stands in. If that
    // fails too, the current style stays and only the palette changes.
    if (!style)
        style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (style)
        QApplication::setStyle(style);
    // Comes after setStyle because standardPalette() is asked of the style now in use. Setting it
    // for the light themes as well is what removes the dark colours on the way back.
    QApplication::setPalette(id == QLatin1String("dark") ? DarkPalette() : QApplication::style()->standardPalette());
    FollowApplicationStyle();
    // Last, since the sheets must be polished against the new style and palette.
    RepolishStyleSheets();
    return true;
}

QString skindlg::StoredTheme(const QString &iniFile)
{
    const QString id = CPubActions(false).GetString(kSkinGroup, kThemeKey, QStringLiteral("default"), iniFile);
    // An id that is no longer known, or was mistyped in the file, reads as "default", so callers
    // get an id from Themes().
    return Themes().contains(id) ? id : QStringLiteral("default");
}

void skindlg::accept()
{
    const QListWidgetItem *item = m_list->currentItem();
    const QString id = item ? item->data(Qt::UserRole).toString() : QStringLiteral("default");
    // The theme changes only here, not while the user moves through the list, so cancelling has
    // nothing to undo.
    ApplyTheme(id);
    CPubActions(false).WriteString(kSkinGroup, kThemeKey, id, m_iniFile);
    QDialog::accept();
}

bool skindlg::SelectFont(const QString &iniFile, QWidget *parent)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QApplication::font(), parent, tr("字体设置"));
    // Cancelling leaves both the running font and the ini file as they were.
    if (!ok)
        return false;
    QApplication::setFont(font);
    CPubActions settings(false);
    settings.WriteString(kFontGroup, QStringLiteral("FAMILY"), font.family(), iniFile);
    // pointSize() is -1 for a font sized in pixels; LoadAppFont passes over such a value and keeps
    // the application's own size.
    settings.WriteInt(kFontGroup, QStringLiteral("SIZE"), font.pointSize(), iniFile);
    return true;
}

void skindlg::LoadAppFont(const QString &iniFile, const QString &fallbackFamily)
{
    const QString theme = StoredTheme(iniFile);
    // "default" skips ApplyTheme, so the style and palette the application started with stay
    // untouched.
    if (theme != QLatin1String("default"))
        ApplyTheme(theme);
    CPubActions settings(false);
    const QString family = settings.GetString(kFontGroup, QStringLiteral("FAMILY"), fallbackFamily, iniFile);
    // With neither a stored nor a fallback family the font is left alone, and a stored size is not
    // used either.
    if (family.isEmpty())
        return;
    // Starts from the current application font, so everything except the family and a positive
    // stored size carries over.
    QFont font = QApplication::font();
    font.setFamily(family);
    const int size = settings.GetInt(kFontGroup, QStringLiteral("SIZE"), 0, iniFile);
    if (size > 0)
        font.setPointSize(size);
    QApplication::setFont(font);
}
