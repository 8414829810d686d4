/*
 * Only remembers the tree it is given, leaving its columns and rows untouched.
 */
#include "formmidwareuds.h"

FormMidwareUds::FormMidwareUds(QWidget *parent)
    : FormMidwareCommon(parent)
{
}

FormMidwareUds::~FormMidwareUds() = default;

void FormMidwareUds::InitGPIOTree(QTreeWidget *tree)
{
    treeGPIO = tree;
}
