#pragma once
// What the window tests of the start-up share: the application object, a
// platform root of their own, and letting unloaded windows go.
#include "platform/forms/Application.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::EnsureApplication();
        qputenv("MAVO_PLATFORM_ROOT", m_root.path().toUtf8());
    }
    void TearDown() override { FlushDeletes(); }

    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir m_root;
};
