/* Lists of the FreeRTOS stand-in: items kept in ascending order of their value. */
#include "FreeRTOS.h"
#include "list.h"

void vListInitialise(List_t *const pxList)
{
    /* An empty list is a ring of the marker alone, so inserting and removing need no case for a
       missing neighbour. */
    pxList->pxIndex = &pxList->xListEnd;
    pxList->xListEnd.xItemValue = portMAX_DELAY;
    pxList->xListEnd.pxNext = &pxList->xListEnd;
    pxList->xListEnd.pxPrevious = &pxList->xListEnd;
    pxList->xListEnd.pxContainer = pxList;
    pxList->uxNumberOfItems = 0U;
}

/* A NULL container marks an item that is in no list. */
void vListInitialiseItem(ListItem_t *const pxItem)
{
    pxItem->pxContainer = NULL;
}

static void insert_before(List_t *const pxList, ListItem_t *const pxPosition, ListItem_t *const pxNewListItem)
{
    pxNewListItem->pxNext = pxPosition;
    pxNewListItem->pxPrevious = pxPosition->pxPrevious;
    /* The old predecessor is reached through pxPosition->pxPrevious, so this must come before the
       next line overwrites it. */
    pxPosition->pxPrevious->pxNext = pxNewListItem;
    pxPosition->pxPrevious = pxNewListItem;
    pxNewListItem->pxContainer = pxList;
    pxList->uxNumberOfItems++;
}

void vListInsertEnd(List_t *const pxList, ListItem_t *const pxNewListItem)
{
    /* Just before pxIndex is the end of the ring as seen from there; while pxIndex is the marker,
       that is the list's last place. */
    insert_before(pxList, pxList->pxIndex, pxNewListItem);
}

void vListInsert(List_t *const pxList, ListItem_t *const pxNewListItem)
{
    ListItem_t *p = pxList->xListEnd.pxNext;

    /* Passing equal values keeps them in order of insertion. The marker test stops the walk for an
       item of value portMAX_DELAY too. */
    while (p != &pxList->xListEnd && p->xItemValue <= pxNewListItem->xItemValue)
        p = p->pxNext;
    insert_before(pxList, p, pxNewListItem);
}

UBaseType_t uxListRemove(ListItem_t *const pxItemToRemove)
{
    /* The item must be in a list, as its container is used unchecked. */
    List_t *const list = pxItemToRemove->pxContainer;

    pxItemToRemove->pxNext->pxPrevious = pxItemToRemove->pxPrevious;
    pxItemToRemove->pxPrevious->pxNext = pxItemToRemove->pxNext;
    /* The index must not stay on an item that has left, so it steps back to the one before. */
    if (list->pxIndex == pxItemToRemove)
        list->pxIndex = pxItemToRemove->pxPrevious;
    pxItemToRemove->pxContainer = NULL;
    list->uxNumberOfItems--;
    return list->uxNumberOfItems;
}
