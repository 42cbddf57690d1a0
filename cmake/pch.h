#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <memory>
#include <string>
#include <vector>
