/*
 * Stores a tag string next to the label's shown text; changing one leaves the other untouched.
 */
#include "customlabel.h"

CustomLabel::CustomLabel(QWidget *parent) : QLabel(parent) {}

CustomLabel::CustomLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void CustomLabel::SetTag(const QString &tag)
{
    m_tag = tag;
}

QString CustomLabel::GetTag() const
{
    return m_tag;
}
