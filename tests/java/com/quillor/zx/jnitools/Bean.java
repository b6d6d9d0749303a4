package com.quillor.zx.jnitools;

import java.util.ArrayList;
import java.util.List;

/**
 * A bean with a getter and a setter for each descriptor the native accessors
 * use, and, under other names, methods whose declared types are close to those
 * descriptors but not equal to them.
 */
public class Bean {
    private String name;
    private int count;
    private long stamp;
    private Object payload;
    private byte[] data;
    private boolean flag;
    private final List<Object> items = new ArrayList<>();

    public void setName(String name) { this.name = name; }
    public String getName() { return name; }

    public void setCount(int count) { this.count = count; }
    public int getCount() { return count; }
    public int times(int factor) { return count * factor; }

    public void setStamp(long stamp) { this.stamp = stamp; }
    public long getStamp() { return stamp; }

    public void setPayload(Object payload) { this.payload = payload; }
    public Object getPayload() { return payload; }
    public Object item(int index) { return items.get(index); }

    public void setData(byte[] data) { this.data = data; }
    public byte[] getData() { return data; }
    /** The bytes of {@code mask} xor-ed with the bean's data, cycled. */
    public byte[] xor(byte[] mask) {
        byte[] out = new byte[mask.length];
        for (int i = 0; i < mask.length; i++) {
            out[i] = (byte) (mask[i] ^ data[i % data.length]);
        }
        return out;
    }

    public void setFlag(boolean flag) { this.flag = flag; }
    public boolean isFlag() { return flag; }

    public List<Object> getItems() { return items; }

    // Declared types near, but not equal to, the accessors' descriptors.
    public void setText(CharSequence text) { this.name = text.toString(); }
    public void setLabel(String label) { this.payload = label; }
    public String getLabel() { return String.valueOf(payload); }
    public String label(int index) { return String.valueOf(items.get(index)); }
    public void setSmall(short small) { this.count = small; }
    public short getSmall() { return (short) count; }
    public void setWide(Boolean wide) { this.flag = wide; }
    public Boolean getWide() { return flag; }
    public ArrayList<Object> getArrayItems() { return new ArrayList<>(items); }
    public void setBlob(Object blob) { this.payload = blob; }

    // Methods that throw.
    public int getBroken() { throw new IllegalStateException("getter fails"); }
    public void setBroken(int value) { throw new IllegalStateException("setter fails"); }
}
