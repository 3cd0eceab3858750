#pragma once

// Registers the windows of the self-assessed tax returns with the window factory.
void registerReturnsWindows();
