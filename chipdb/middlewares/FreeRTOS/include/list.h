/* Doubly linked list of the FreeRTOS stand-in, as the kernel's list.h names it. */
#ifndef LIST_H
#define LIST_H

#ifndef INC_FREERTOS_H
#error "FreeRTOS.h must be included before list.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct xLIST;
struct xLIST_ITEM
{
    TickType_t xItemValue;
    struct xLIST_ITEM *pxNext;
    struct xLIST_ITEM *pxPrevious;
    void *pvOwner;
    struct xLIST *pxContainer;
};
typedef struct xLIST_ITEM ListItem_t;

typedef struct xLIST
{
    volatile UBaseType_t uxNumberOfItems;
    ListItem_t *pxIndex;
    ListItem_t xListEnd; /* marker whose value is the largest possible, so it stays last */
} List_t;

#define listCURRENT_LIST_LENGTH(pxList) ((pxList)->uxNumberOfItems)
#define listLIST_IS_EMPTY(pxList)       (((pxList)->uxNumberOfItems == (UBaseType_t)0) ? pdTRUE : pdFALSE)

void vListInitialise(List_t *const pxList);
void vListInitialiseItem(ListItem_t *const pxItem);
void vListInsert(List_t *const pxList, ListItem_t *const pxNewListItem);
void vListInsertEnd(List_t *const pxList, ListItem_t *const pxNewListItem);
UBaseType_t uxListRemove(ListItem_t *const pxItemToRemove);

#ifdef __cplusplus
}
#endif

#endif
