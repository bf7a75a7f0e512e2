#pragma once
// What the window tests share: the application object, a platform root of
// their own, and a way to let deleted windows go.
#include "platform/forms/Application.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class FormsTest : public ::testing::Test {
protected:
    // The application object comes first: fixtures may make controls as
    // members.
    FormsTest() { forms::EnsureApplication(); }
    void TearDown() override { FlushDeletes(); }

    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    registry::TempPlatformRoot m_root;
};
