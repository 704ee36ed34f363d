#pragma once

#include <QObject>

// Any object that can send an event.
using TObject = QObject;
