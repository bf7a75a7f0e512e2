// Documents held by others leave with the last holder, unless they were
// entered for themselves; a shared one stays while another holds it.
#include "platform/cadsession/Dependents.h"

#include <gtest/gtest.h>

namespace {

struct HeldState {
    QStringList holders;
    bool own = false;
};

struct HeldModel {
    enum class Kind { Doc };
    using Data = int;
    using DocumentState = HeldState;
    struct Extra {};
};

using HeldDocs = cadsession::SessionState<HeldModel>;

void AddHeld(HeldDocs& state, const QString& id, QStringList holders, bool own = false)
{
    cadsession::OpenDocument<HeldModel> document;
    document.id = id;
    document.state.holders = std::move(holders);
    document.state.own = own;
    state.documents.append(document);
}

QStringList Release(HeldDocs& state, const QString& id)
{
    return cadsession::ReleaseWithDependents(
        state, id, [](cadsession::OpenDocument<HeldModel>& d) -> QStringList& { return d.state.holders; },
        [](const cadsession::OpenDocument<HeldModel>& d) { return d.state.own; });
}

QStringList Ids(const HeldDocs& state)
{
    QStringList ids;
    for (const auto& document : state.documents)
        ids.append(document.id);
    return ids;
}

TEST(SessionDependents, ReleasingAHolderTakesWhatOnlyItHeld)
{
    // top holds sub and shared; sub holds leaf; other holds shared; kept was
    // entered for itself and is held by top too.
    HeldDocs state;
    AddHeld(state, "top", {}, true);
    AddHeld(state, "sub", {"top"});
    AddHeld(state, "leaf", {"sub"});
    AddHeld(state, "shared", {"top", "other"});
    AddHeld(state, "other", {}, true);
    AddHeld(state, "kept", {"top"}, true);
    state.Activate("other");
    state.Activate("top");
    EXPECT_EQ(Release(state, "top"), QStringList({"top", "sub", "leaf"}));
    EXPECT_EQ(Ids(state), QStringList({"shared", "other", "kept"}));
    EXPECT_EQ(state.active, "other") << "the previous document becomes active";
    EXPECT_EQ(Release(state, "other"), QStringList({"other", "shared"}));
    EXPECT_EQ(Ids(state), QStringList({"kept"}));
    EXPECT_TRUE(Release(state, "gone").isEmpty());
}

} // namespace
