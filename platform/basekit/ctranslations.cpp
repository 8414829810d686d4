/*
 * Switches the interface language by swapping application-wide translators, and keeps the choice
 * in the ini file through CPubActions. At most one of the two translators held here is installed
 * at a time, since loading drops both first. Choosing a language only stores it: the caller has to
 * pass the result to LoadTranslations for it to take effect.
 */
#include "ctranslations.h"
#include "pubactions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

const QString kGroup = QStringLiteral("LANGUAGE");
const QString kKey = QStringLiteral("LANGUAGE");

// The translators are children of the application object and die with it; QPointer then turns null
// instead of dangling.
QPointer<QTranslator> g_english;
QPointer<QTranslator> g_qtChinese;

void Drop(QPointer<QTranslator> &translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        // Deleting also nulls the QPointer passed by reference, so dropping twice does nothing the
        // second time.
        delete translator;
    }
}

QTranslator *Load(const QString &file, const QString &dir = QString())
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // A translator is installed only after its file has loaded; on failure nothing stays behind
    // and the caller stores null.
    if (!translator->load(file, dir)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace

bool CTranslations::LoadTranslations(int language)
{
    Drop(g_english);
    Drop(g_qtChinese);
    if (language == English) {
        g_english = Load(QStringLiteral(":/pinwright_en"));
        // Null becomes false here. The earlier translators are gone by then, so a failed load
        // leaves the Chinese source texts showing.
        return g_english;
    }
    // Qt's own texts (standard buttons, file and font dialogs) in Chinese too, when the
    // system has Qt's translations; without them they stay English.
    g_qtChinese = Load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    // Any value but English ends here, None included. A missing Qt file does not count as failure
    // because the program's own Chinese texts need no translator.
    return true;
}

int CTranslations::GetLanguage(const QString &iniFile)
{
    const int stored = CPubActions(false).GetInt(kGroup, kKey, None, iniFile);
    // A stored number outside the two languages, such as 7, is treated like a missing one.
    return (stored == Chinese || stored == English) ? stored : None;
}

int CTranslations::ChooseLanguage(const QString &iniFile, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("languageDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("CTranslations", "语言选择"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *chinese = new QRadioButton(QStringLiteral("中文"), &dialog);
    auto *english = new QRadioButton(QStringLiteral("English"), &dialog);
    chinese->setObjectName(QStringLiteral("radioChinese"));
    english->setObjectName(QStringLiteral("radioEnglish"));
    auto *group = new QButtonGroup(&dialog);
    // The button ids are the enum values, so checkedId() can be compared with a language directly.
    group->addButton(chinese, Chinese);
    group->addButton(english, English);
    (GetLanguage(iniFile) == English ? english : chinese)->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("CTranslations", "确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("CTranslations", "取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(chinese);
    layout->addWidget(english);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return None;
    const int choice = group->checkedId() == English ? English : Chinese;
    CPubActions(false).WriteInt(kGroup, kKey, choice, iniFile);
    return choice;
}
