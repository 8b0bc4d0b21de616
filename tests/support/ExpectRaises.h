#pragma once
// Checks that an action raises the program's exception of a given class.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "core/Exception.h"

// Runs action; returns "" when it raised an exception of class E, or a
// description of what happened instead.
template <class E, class Action>
std::string RaisedText(Action action)
{
    try {
        action();
    } catch (Exception* raw) {
        ExceptionHolder<> e(raw);
        return dynamic_cast<E*>(raw) ? "" : std::string("other exception ") + typeid(*raw).name();
    }
    return "nothing raised";
}

#define EXPECT_RAISES(Class, action) EXPECT_EQ("", RaisedText<Class>([&] { action; }))
