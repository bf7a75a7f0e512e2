#pragma once
// The database object: the only code that touches the document database.
// Its members are implemented in clsQuorvanet*.cpp, one file per concern.
#include "quorvanet/IclsQuorvanet.h"

class clsQuorvanet final : public IclsQuorvanet {
public:
    clsQuorvanet();
    ~clsQuorvanet() override;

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

private:
    // --- state: public variables, connection, caches ---

    // --- helpers shared by the members (statements, brackets, messages) ---

    // --- helpers of one concern (each concern adds its own below) ---
};
