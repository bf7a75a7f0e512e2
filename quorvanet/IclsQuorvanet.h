#pragma once
// The database object as its callers see it: the program creates it by the
// ProgID "quorvanet.clsQuorvanet" and calls these members by name.
#include "platform/com/ComObject.h"

#include <QString>
#include <QStringList>

class IclsAttDoc;
class IclsFunc;

class IclsQuorvanet : public com::IObject {
public:
    // --- public variables, life cycle and connection ---

    // --- generic record operations ---

    // --- pick lists ---

    // --- program folder and look-up caches ---

    // --- document types ---

    // --- multi-line text store ---

    // --- standard items, purchased items and materials ---

    // --- document and item lists ---

    // --- storing document attributes ---

    // --- loading document attributes ---

    // --- per-computer default texts ---

    // --- change notices ---

    // --- technical-requirements store ---

    // --- name, document and path look-ups ---

    // --- table checks and field text ---
};
