// Selectors: member functions named as values, for scheduling, delayed calls and
// callbacks. A selector is a pointer to a member function of an Object subclass,
// cast to the Object base (single inheritance keeps that safe):
//
//   node->scheduleInterval(schedule_selector(HXFoo::tick), 0.5f);
//   runSelectorAfterDelay(this, callfunc_selector(HXFoo::explode), 2.0f);
//
// Selectors compare equal when they name the same member function.
#pragma once

#include "platform/Object.h"

using SEL_SCHEDULE = void (Object::*)(float);          // update:-like, takes the time step
using SEL_CallFunc = void (Object::*)();               // no argument
using SEL_CallFuncO = void (Object::*)(Object*);       // one object argument
using SEL_CallFuncN = SEL_CallFuncO;

#define schedule_selector(M) static_cast<SEL_SCHEDULE>(&M)
#define callfunc_selector(M) static_cast<SEL_CallFunc>(&M)
#define callfuncO_selector(M) static_cast<SEL_CallFuncO>(&M)
