#pragma once
#include "platform/pch/domain_pch.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
