#pragma once
// The login state lives with the widgets that every subsystem shares.
#include "ui/login_state.h"
