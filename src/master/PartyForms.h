#pragma once
// Registers the customer and vendor windows by name: the two masters, their sub-record windows.
void registerPartyForms();
