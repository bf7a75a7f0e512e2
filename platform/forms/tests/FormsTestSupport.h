#pragma once
// What the window tests share: the application object, a platform root of
// their own, and a way to let deleted windows go.
#include "platform/forms/Application.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class FormsTest : public ::testing::Test {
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
