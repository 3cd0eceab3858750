#pragma once

class Tformutama;

// Connects the entries "Login", "Ubah Password User" and "Pengaturan" of the
// main window to their windows.
void installLoginHooks(Tformutama &main);
