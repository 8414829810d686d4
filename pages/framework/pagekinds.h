#pragma once

// The page factories' tables: one row per kind text, tried in order, exact and case-sensitive.

#include <QString>

#include <cstddef>

class QWidget;

template<typename Base>
using PageMaker = Base *(*)(QWidget *parent);

template<typename Page, typename Base>
Base *MakePage(QWidget *parent)
{
    return new Page(parent);
}

template<typename Base>
struct PageKind
{
    const char *type;
    PageMaker<Base> make;
};

// The maker of the first row whose kind equals type; fallback when none does.
template<typename Base, std::size_t N>
PageMaker<Base> FindPageMaker(const PageKind<Base> (&kinds)[N], const QString &type, PageMaker<Base> fallback)
{
    for (const PageKind<Base> &kind : kinds) {
        if (type == QLatin1String(kind.type))
            return kind.make;
    }
    return fallback;
}
