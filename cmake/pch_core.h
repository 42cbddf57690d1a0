#pragma once
#include <QtCore>
#include <memory>
#include <string>
#include <vector>
