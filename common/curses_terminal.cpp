// placeholder, replaced by the curses front end
