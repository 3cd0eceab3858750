#pragma once

// Makes the windows of the collection section known to the window registry.
void registerCollectionWindows();
