#pragma once
// The STATUS page of the system display: STATUS text on the left, INOP SYS items on the
// right. Drawn by the dispatcher in the page frame instead of a system page.
void statusDisp();
