#pragma once
#include "bridge/Fine.h"
#include "start/session/Fine.h"
#include "account/PanelToast.h"
