#include "formmcusel.h"

FormMcuSel *g_formMcuSel = nullptr;

FormMcuSel::FormMcuSel(QWidget *parent)
    : QWidget(parent)
{
}

FormMcuSel::~FormMcuSel() = default;
void FormMcuSel::LoadSeriesList() {}
void FormMcuSel::SelectMcu(const QString &, const QString &) {}
void FormMcuSel::Reset() {}
void FormMcuSel::onSerierActivated(int) {}
void FormMcuSel::onModelActivated(int) {}
void FormMcuSel::on_btnOK_clicked() {}
void FormMcuSel::DealCompleter(QString) {}
