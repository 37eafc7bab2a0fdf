#pragma once

#include <QObject>

// The helper of type T an object carries as its child (an entry filter, a
// text fit), found without a meta-object of the helper's own; null when the
// object carries none.
template <class T>
T* attachedOf(const QObject* owner)
{
    if (owner)
        for (QObject* child : owner->children())
            if (auto* helper = dynamic_cast<T*>(child))
                return helper;
    return nullptr;
}
