#!/usr/bin/python3
"""The session bus's accessibility service, as a desktop with a screen reader on runs
it, naming ADDRESS as the accessibility bus. Writes "ready" to READY_FILE once it
owns its name.
   accessibility_bus_service.py READY_FILE ADDRESS"""
import sys

from gi.repository import Gio, GLib

ready_file, address = sys.argv[1], sys.argv[2]
INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>""")


def call(connection, sender, path, interface, method, parameters, invocation):
    invocation.return_value(GLib.Variant("(s)", (address,)))


def get_property(connection, sender, path, interface, name):
    return GLib.Variant("b", True)


def owned(connection, name):
    with open(ready_file, "w") as ready:
        ready.write("ready\n")


bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
for interface in INTERFACES.interfaces:
    bus.register_object("/org/a11y/bus", interface, call, get_property, None)
Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, owned, None)
GLib.MainLoop().run()
