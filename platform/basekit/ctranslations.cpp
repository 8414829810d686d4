#include "ctranslations.h"
#include "pubactions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

const QString kGroup = QStringLiteral("LANGUAGE");
const QString kKey = QStringLiteral("LANGUAGE");

QPointer<QTranslator> g_english;

} // namespace

bool CTranslations::LoadTranslations(int language)
{
    if (g_english) {
        QCoreApplication::removeTranslator(g_english);
        delete g_english;
    }
    if (language != English)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/pinwright_en"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_english = translator;
    return true;
}

int CTranslations::GetLanguage(const QString &iniFile)
{
    const int stored = CPubActions(false).GetInt(kGroup, kKey, None, iniFile);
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
